// The player's settings for the window (and later the browser) front: plain "name = value" lines with
// comments. A line that cannot be read is reported as FILE:LINE: reason and leaves that setting at its
// default; everything else still applies.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/common/pc_keys.h"

// A host input that can type a PC key: a key of the computer by its name, a gamepad button, or one
// direction of a gamepad axis (a trigger's only direction is +).
struct HostInput {
    enum class Kind { kKey, kPadButton, kPadAxis };
    Kind kind = Kind::kKey;
    std::string name;
    int direction = 1;  // axes: +1 or -1
    bool operator==(const HostInput&) const = default;
};

struct KeyBinding {
    std::string pc_name;  // as written, for messages
    PcKeyPress pc_key;
    std::vector<HostInput> inputs;
};

// What a front knows of its own input names; unknown names are reported like any other mistake.
class HostInputNames {
  public:
    virtual ~HostInputNames() = default;
    virtual bool known(const HostInput& input) const = 0;
};

struct Settings {
    static constexpr int kDefaultFps = 10, kMaxFps = 1000;
    static constexpr int kDefaultVolume = 70;
    static constexpr int kDefaultStickDeadZone = 25;
    static constexpr int kDefaultRecordings = 5, kMaxRecordings = 1000;

    int fps = kDefaultFps;  // mission frames a second; 0 as fast as possible
    bool integer_scale = false;
    bool fullscreen = false;
    bool smoothing = true;
    int volume = kDefaultVolume;  // 0..100
    bool pause_on_focus_loss = true;
    std::string screenshot_folder;  // empty: the player's pictures folder, else the game directory
    int stick_dead_zone = kDefaultStickDeadZone;  // percent of a stick's travel
    int recordings = kDefaultRecordings;          // the last sessions kept recorded; 0 none
    std::vector<KeyBinding> bindings;
};

// Reads settings text; each mistake adds "FILE:LINE: reason" to `problems`.
Settings parse_settings(std::string_view text, const std::string& file_name, const HostInputNames& names,
                        std::vector<std::string>& problems);
// The file written on the first run: every setting at its default, commented out, with what it does.
std::string default_settings_text();
