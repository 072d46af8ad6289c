/*
 * Turns settings text into a Settings value, one line at a time. parse_settings cuts the text at
 * newlines and hands each line to one Reader, which strips the comment, splits name from value and
 * passes the pair on as a plain setting or a key binding. The Reader starts from the defaults and
 * gathers the results in its settings member, while mistakes go to the caller's list and reading
 * goes on. Later lines therefore build on or replace what earlier ones set.
 */
#include "host/common/settings.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace {

// The result is a view into the caller's text, not a copy, so it lives only as long as that text.
// The casts matter because isspace is undefined for negative char values, which bytes above 127
// can be.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "#" at the start of a line or after a blank starts a comment.
std::string_view without_comment(std::string_view line) {
    // A "#" that follows any other character is kept, so "key.# = Q" still names the key "#" and a
    // folder called "shots#1" stays whole.
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    }
    return line;
}

std::optional<bool> yes_no(std::string_view value) {
    const std::string v = lower(value);
    if (v == "yes" || v == "on" || v == "true" || v == "1") return true;
    if (v == "no" || v == "off" || v == "false" || v == "0") return false;
    return std::nullopt;
}

// The whole value must be digits with at most a leading minus: "12x" fails because the parse ends
// before the value does, an empty value or one too big for int fails through ec, and "+5" is
// refused as from_chars takes no plus sign.
std::optional<int> whole_number(std::string_view value, int low, int high) {
    int n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc{} || end != value.data() + value.size() || n < low || n > high) return std::nullopt;
    return n;
}

// One input of a binding: "pad BUTTON", "pad AXIS+", "pad AXIS-", "pad TRIGGER", or a key's name.
std::optional<HostInput> host_input(std::string_view text, const HostInputNames& names) {
    // Pad names are lowered before they are looked up, so "Pad DPUP" works; a key's name further
    // down is passed on exactly as written.
    if (text.size() > 4 && lower(text.substr(0, 4)) == "pad ") {
        std::string name = lower(trim(text.substr(4)));
        if (name.empty()) return std::nullopt;
        // The sign is split off as the direction: "leftx-" becomes the axis "leftx" with direction
        // -1.
        const char last = name.back();
        if (last == '+' || last == '-') {
            name.pop_back();
            HostInput axis{HostInput::Kind::kPadAxis, name, last == '+' ? 1 : -1};
            if (names.known(axis)) return axis;
            return std::nullopt;
        }
        // Without a sign the name is tried as a button first and only then as an axis in the +
        // direction, which is how a trigger is found. A name known as both would be a button.
        HostInput button{HostInput::Kind::kPadButton, name, 1};
        if (names.known(button)) return button;
        HostInput trigger{HostInput::Kind::kPadAxis, name, 1};
        if (names.known(trigger)) return trigger;
        return std::nullopt;
    }
    HostInput key{HostInput::Kind::kKey, std::string(text), 1};
    if (!text.empty() && names.known(key)) return key;
    return std::nullopt;
}

// Reads one file's lines in order. It keeps references to the file name, the input names and the
// problem list, so all three must outlive it; the views passed to line() are needed only during
// that call.
class Reader {
  public:
    Reader(const std::string& file, const HostInputNames& names, std::vector<std::string>& problems)
        : file_(file), names_(names), problems_(problems) {}

    void line(int number, std::string_view text) {
        number_ = number;
        text = trim(without_comment(text));
        if (text.empty()) return;
        // A binding's PC key may itself be "=": its name runs from the first character after "key.".
        const bool binding = lower(text.substr(0, 4)) == "key.";
        // In "key.= = pad a" the key's own "=" is at index 4, so the search from 5 finds the
        // separator at 6. This also means a binding's name has at least the four characters of
        // "key.", so the substr(4) below stays in range.
        const size_t equals = text.find('=', binding ? 5 : 0);
        if (equals == std::string_view::npos) {
            problem("expected 'name = value'");
            return;
        }
        const std::string_view name = trim(text.substr(0, equals));
        const std::string_view value = trim(text.substr(equals + 1));
        if (binding) {
            bind(trim(name.substr(4)), value);
        } else {
            set(lower(name), value);
        }
    }

    Settings settings;

  private:
    void problem(const std::string& reason) {
        problems_.push_back(file_ + ":" + std::to_string(number_) + ": " + reason);
    }

    // A bad value writes the fallback instead of leaving the setting alone: "fps = 20" followed by
    // "fps = abc" ends at the default 10, not at 20. flag() works the same way.
    void number(const std::string& name, std::string_view value, int low, int high, int fallback, int& out) {
        if (const auto n = whole_number(value, low, high)) {
            out = *n;
            return;
        }
        problem(name + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                ", not '" + std::string(value) + "'; using " + std::to_string(fallback));
        out = fallback;
    }

    void flag(const std::string& name, std::string_view value, bool fallback, bool& out) {
        if (const auto b = yes_no(value)) {
            out = *b;
            return;
        }
        problem(name + " takes yes or no, not '" + std::string(value) + "'; using " +
                (fallback ? "yes" : "no"));
        out = fallback;
    }

    void set(const std::string& name, std::string_view value) {
        Settings& s = settings;
        // A fresh Settings supplies the fallbacks, so they come from the defaults in the struct
        // and not from what earlier lines have set.
        const Settings d;
        if (name == "fps") {
            number(name, value, 0, Settings::kMaxFps, d.fps, s.fps);
        } else if (name == "integer_scale") {
            flag(name, value, d.integer_scale, s.integer_scale);
        } else if (name == "fullscreen") {
            flag(name, value, d.fullscreen, s.fullscreen);
        } else if (name == "smoothing") {
            flag(name, value, d.smoothing, s.smoothing);
        } else if (name == "volume") {
            number(name, value, 0, 100, d.volume, s.volume);
        } else if (name == "pause_on_focus_loss") {
            flag(name, value, d.pause_on_focus_loss, s.pause_on_focus_loss);
        } else if (name == "screenshot_folder") {
            // Any text is accepted here, including none, and its case is kept because only the
            // setting's name was lowered.
            s.screenshot_folder = std::string(value);
        } else if (name == "stick_dead_zone") {
            number(name, value, 0, 90, d.stick_dead_zone, s.stick_dead_zone);
        } else if (name == "recordings") {
            number(name, value, 0, Settings::kMaxRecordings, d.recordings, s.recordings);
        } else {
            problem("unknown setting '" + name + "'; ignored");
        }
    }

    // Builds the binding aside and adds it only when each input is known, so one bad input drops
    // the whole line. Repeated lines for the same PC key are not merged: each adds its own entry,
    // in file order. A line with nothing after "=" adds a binding without inputs.
    void bind(std::string_view pc_name, std::string_view value) {
        const auto pc_key = named_key_press(pc_name);
        if (!pc_key) {
            problem("unknown PC key '" + std::string(pc_name) + "' (a key name as in the README); ignored");
            return;
        }
        KeyBinding binding{std::string(pc_name), *pc_key, {}};
        while (!value.empty()) {
            const size_t comma = value.find(',');
            const std::string_view item = trim(value.substr(0, comma));
            // The rest after the last comma is empty, which ends the loop, so a trailing comma as
            // in "Q," is accepted. In "Q,,F9" the middle item is empty and fails as an unknown
            // input.
            value = comma == std::string_view::npos ? std::string_view{} : value.substr(comma + 1);
            const auto input = host_input(item, names_);
            if (!input) {
                problem("unknown input '" + std::string(item) + "' for key." + std::string(pc_name) +
                        "; the line is ignored");
                return;
            }
            binding.inputs.push_back(*input);
        }
        settings.bindings.push_back(std::move(binding));
    }

    const std::string& file_;
    const HostInputNames& names_;
    std::vector<std::string>& problems_;
    int number_ = 0;
};

}  // namespace

Settings parse_settings(std::string_view text, const std::string& file_name, const HostInputNames& names,
                        std::vector<std::string>& problems) {
    Reader reader(file_name, names, problems);
    int number = 0;
    // Lines count from 1, as the messages show them. A final newline leaves no text and so makes
    // no extra line, and the "\r" of a Windows line end goes away as white space when the line is
    // trimmed.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        reader.line(++number, text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return reader.settings;
}

// Each line is blank or starts with "#", so parsing this text gives the plain defaults and no
// problems. The values shown are typed in by hand: a changed default in Settings has to be changed
// here too.
std::string default_settings_text() {
    return R"(# Aerodrome's settings. Each line is "name = value"; "#" starts a comment. A setting left commented
# out keeps the default shown. Options on the command line win over this file. The program never writes
# this file again: change it as you like.

# Mission frames a second (0: as fast as the computer goes). Command line: --fps N
# fps = 10

# Enlarge the picture by whole numbers only (yes or no). Command line: --integer-scale
# integer_scale = no

# Start in fullscreen; Alt+Enter switches. Command line: --fullscreen or --windowed
# fullscreen = no

# At sizes that are not whole multiples, blend the seams between enlarged pixels (no: nearest pixel).
# smoothing = yes

# Sound volume, 0 to 100; Alt+PgUp and Alt+PgDn change it while playing. S in flight still turns the
# sound off and on. Command line: --volume N
# volume = 70

# Hold the game while its window is not in front (yes or no).
# pause_on_focus_loss = yes

# Where F12 (the picture itself) and Shift+F12 (as the window shows it) save screenshots. Empty: your
# pictures folder, else the game directory. A leading ~/ is your home folder.
# screenshot_folder =

# How far, in percent of its travel, a gamepad's stick must move before a stick bound to a key presses it.
# Beyond that the key repeats, faster the further the stick goes.
# stick_dead_zone = 25

# How many of the last sessions are kept recorded in recordings/ of the game directory, so that a session
# in which something strange happened can be sent (0: none). Command line: --keep-recordings N
# recordings = 5

# Key bindings: "key.PCKEY = INPUT, INPUT ..." lets each INPUT type the PC key PCKEY as well. PCKEY is a
# key name as in the README (a, 7, [, =, Space, Enter, Esc, Left, Up, PgUp, F1, Kp8 ...). An INPUT is
# a key of this computer by its name (Right Ctrl, Keypad 5, Q, F9 ...), "pad BUTTON" (a b x y back start
# leftshoulder rightshoulder leftstick rightstick dpup dpdown dpleft dpright), "pad AXIS+" or "pad AXIS-"
# (leftx lefty rightx righty) or "pad TRIGGER" (lefttrigger righttrigger). A key of this computer bound
# here types its new PC key instead of its own. For example, flying with a gamepad without the joystick:
# key.Space = pad righttrigger, pad a
# key.Left = pad leftx-
# key.Right = pad leftx+
# key.Up = pad lefty-
# key.Down = pad lefty+
# key.- = pad leftshoulder
# key.+ = pad rightshoulder
# key.P = pad start
)";
}
