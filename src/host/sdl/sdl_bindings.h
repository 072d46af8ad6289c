// The player's key bindings on SDL's inputs: keys of the computer by SDL's key names, a gamepad's buttons
// and stick directions by SDL's game controller names. A bound stick direction presses its key past the
// dead zone and repeats it, faster the further the stick goes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "host/common/settings.h"

class SdlInputNames : public HostInputNames {
  public:
    bool known(const HostInput& input) const override;
};

class SdlBindings {
  public:
    SdlBindings() = default;
    explicit SdlBindings(const Settings& settings);

    // The PC key a key of this computer types: its binding, else the PC key at its place.
    std::optional<PcKeyPress> key(SDL_Scancode scancode) const;
    std::optional<PcKeyPress> button(SDL_GameControllerButton button) const;

    // What a stick's move does to the keys bound to it.
    struct StickChange {
        enum class What { kPress, kRelease, kRepeatAt } what;
        PcKeyPress key;
        uint64_t period_ns = 0;  // press and repeat-at: the repeat's period
    };
    std::vector<StickChange> stick_moved(SDL_GameControllerAxis axis, Sint16 value);

    // The repeat period of a stick direction deflected by `fraction` (0..1) past the dead zone: the PC's
    // own repeat at full deflection, a quarter of it at the dead zone's edge.
    static uint64_t stick_period_ns(double fraction);

  private:
    struct BoundKey {
        SDL_Scancode scancode;
        PcKeyPress key;
    };
    struct ButtonBinding {
        SDL_GameControllerButton button;
        PcKeyPress key;
    };
    struct StickBinding {
        SDL_GameControllerAxis axis;
        int direction;
        PcKeyPress key;
        bool pressed = false;
        uint64_t period_ns = 0;
    };
    std::vector<BoundKey> keys_;
    std::vector<ButtonBinding> buttons_;
    std::vector<StickBinding> sticks_;
    double dead_zone_ = Settings::kDefaultStickDeadZone / 100.0;
};
