// The headless front's script parser on any text.
// Properties: a parsed script's values are in range (frames 1..10^9 and a hold's last frame not before its
// first, stick percentages, buttons 1 and 2, at least one key for a key event and exactly one for
// hold, keys the keyboard can type, absolute file names), steps and frame events each hold only their own
// kinds of command, in the order of their lines; a refused script names the file and a line that exists.
#include <algorithm>
#include <charconv>
#include <string>

#include "fuzz/fuzz_support.h"
#include "host/headless/script.h"

namespace {

constexpr uint64_t kMaxFrame = 1'000'000'000;

void check_step(const ScriptStep& s, int lines, bool frame_event) {
    FUZZ_CHECK(s.line >= 1 && s.line <= lines, "a step's line is not in the script");
    const bool timed_only = s.command == ScriptCommand::Press || s.command == ScriptCommand::Hold;
    const bool untimed_only = s.command == ScriptCommand::Type || s.command == ScriptCommand::Wait;
    FUZZ_CHECK(frame_event ? !untimed_only : !timed_only, "a command is in the wrong list");
    if (frame_event)
        FUZZ_CHECK(s.frame >= 1 && s.frame <= kMaxFrame, "a frame event's frame is out of range");
    for (const KeyStroke& k : s.keys)
        FUZZ_CHECK(k.scan_code >= 1 && k.scan_code < 0x80, "a key no keyboard types");
    switch (s.command) {
        case ScriptCommand::Press:  // (text "" types nothing, harmlessly)
            FUZZ_CHECK(!s.keys.empty(), "a key event with no keys");
            break;
        case ScriptCommand::Hold:
            FUZZ_CHECK(s.keys.size() == 1, "hold with other than one key");
            FUZZ_CHECK(s.last_frame >= s.frame && s.last_frame <= kMaxFrame, "hold's frames out of order");
            break;
        case ScriptCommand::Wait:
            FUZZ_CHECK(s.frame >= 1 && s.frame <= kMaxFrame, "wait's frame is out of range");
            break;
        case ScriptCommand::Stick:
            FUZZ_CHECK(s.stick_x >= -100 && s.stick_x <= 100 && s.stick_y >= -100 && s.stick_y <= 100,
                       "a stick position out of range");
            break;
        case ScriptCommand::Button:
            FUZZ_CHECK(s.button == 1 || s.button == 2, "a button other than 1 or 2");
            break;
        case ScriptCommand::Shot:
        case ScriptCommand::Dump:
            FUZZ_CHECK(s.file.is_absolute() && s.file.has_filename(),
                       "a capture file name that is not absolute");
            break;
        default:
            break;
    }
    if (s.command != ScriptCommand::Type && s.command != ScriptCommand::Press &&
        s.command != ScriptCommand::Hold)
        FUZZ_CHECK(s.keys.empty(), "keys on a step that types none");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    Script script;
    std::string error;
    if (!parse_script(text, "fuzz.txt", script, error)) {
        FUZZ_CHECK(error.rfind("fuzz.txt:", 0) == 0, "a mistake without the file's name");
        int line = 0;
        const auto [end, ec] = std::from_chars(error.data() + 9, error.data() + error.size(), line);
        FUZZ_CHECK(ec == std::errc{} && *end == ':', "a mistake without its line number");
        FUZZ_CHECK(line >= 1 && line <= lines, "a mistake on a line the script does not have");
        const auto colon = static_cast<size_t>(end - error.data());
        FUZZ_CHECK(error.size() > colon + 2 && error[colon + 1] == ' ', "a mistake with no reason");
        return 0;
    }
    FUZZ_CHECK(script.file == "fuzz.txt", "the script forgot its file name");
    for (const bool frame_events : {false, true}) {
        int last_line = 0;
        for (const ScriptStep& s : frame_events ? script.frame_events : script.steps) {
            check_step(s, lines, frame_events);
            FUZZ_CHECK(s.line > last_line, "steps out of their lines' order");
            last_line = s.line;
        }
    }
    return 0;
}
