/*
 * Turns the text of a script into steps, one line at a time, and stops at the first mistake. Each
 * line is cut into tokens, its first word picks the command, and the remaining tokens fill a fresh
 * ScriptStep through a cursor that moves along them. Lines that begin with at or hold go to the
 * frame events and the other commands to the ordinary steps, both in the order of their lines. The
 * inner functions report only what is wrong; parse_script puts the file and line in front.
 */
#include "host/headless/script.h"

#include <charconv>
#include <optional>

#include "host/common/option_files.h"
#include "host/common/pc_keys.h"

namespace {

// The quoted flag outlives the quotes themselves, so that text can insist on a string and a key
// list can refuse one.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words and double-quoted strings (\" and \\ inside them); stops at a comment.
bool split(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            return true;
        } else if (c == '"') {
            Token t{"", true};
            for (++i;; ++i) {
                if (i >= line.size()) {
                    error = "a string is not closed with \"";
                    return false;
                }
                if (line[i] == '"') break;
                // A backslash before anything else stays as it is, so C:\dir in a string keeps its
                // backslash.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
                    ++i;
                t.text += line[i];
            }
            ++i;
            tokens.push_back(t);
        } else {
            Token t;
            // A quote within a word is an ordinary character here, since only one at the start of
            // a token opens a string.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                t.text += line[i++];
            tokens.push_back(t);
        }
    }
    return true;
}

// Takes the whole word as a decimal number within low..high, or gives nothing. from_chars refuses
// an empty word, a leading + and a value too big for long long; comparing p with the end refuses
// trailing characters, as in 12x.
std::optional<long long> number(const std::string& s, long long low, long long high) {
    long long v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || p != s.data() + s.size() || v < low || v > high) return std::nullopt;
    return v;
}

constexpr long long kMaxFrame = 1'000'000'000;

class LineParser {
  public:
    LineParser(std::vector<Token> tokens, ScriptStep& step) : t_(std::move(tokens)), step_(step) {}

    // Expects at least one token, which parse_script ensures by skipping blank lines. The index at
    // points to the next unread token: next_word and frame_number move it for the caller, while
    // the functions that end a line take a copy. On false the step may be half filled and must not
    // be used.
    bool parse(bool& timed, std::string& error) {
        size_t at = 0;
        const std::string& word = t_[at++].text;
        timed = false;
        if (word == "at") {
            timed = true;
            if (!frame_number(at, step_.frame, error)) return false;
            const std::string what = next_word(at);
            if (what == "press") {
                step_.command = ScriptCommand::Press;
                return keys(at, error);
            }
            if (what == "stick") return stick(at, error);
            if (what == "button") return button(at, error);
            if (what == "shot" || what == "dump") return file(what, at, error);
            if (what == "quit") return none(ScriptCommand::Quit, at, error);
            error = what.empty()
                        ? "'at N' needs a command: press, stick, button, shot, dump or quit"
                        : "'at N " + what + "' is not a frame event (press, stick, button, shot, dump, quit)";
            return false;
        }
        if (word == "hold") {
            timed = true;
            step_.command = ScriptCommand::Hold;
            if (!frame_number(at, step_.frame, error) || !frame_number(at, step_.last_frame, error))
                return false;
            // Equal numbers pass: hold 5 5 KEY covers the one frame 5, while hold 5 4 KEY is
            // refused.
            if (step_.last_frame < step_.frame) {
                error = "hold N M needs M at least N";
                return false;
            }
            if (!keys(at, error)) return false;
            if (step_.keys.size() != 1) {
                error = "hold takes one key";
                return false;
            }
            return true;
        }
        if (word == "type") {
            step_.command = ScriptCommand::Type;
            return keys(at, error);
        }
        if (word == "text") return text(at, error);
        if (word == "shot" || word == "dump") return file(word, at, error);
        if (word == "stick") return stick(at, error);
        if (word == "button") return button(at, error);
        if (word == "quit") return none(ScriptCommand::Quit, at, error);
        if (word == "wait") {
            step_.command = ScriptCommand::Wait;
            // A bare wait or a wait 0 fails in frame_number; wait 5 6 fails in none.
            return frame_number(at, step_.frame, error) && none(ScriptCommand::Wait, at, error);
        }
        error = "unknown command '" + word + "'";
        return false;
    }

  private:
    // Past the end it gives an empty word and leaves the index alone, so callers report a missing
    // word in their own terms.
    std::string next_word(size_t& at) { return at < t_.size() ? t_[at++].text : std::string(); }

    bool frame_number(size_t& at, uint64_t& out, std::string& error) {
        const std::string w = next_word(at);
        const auto n = number(w, 1, kMaxFrame);
        if (!n) {
            error = w.empty() ? "a frame number is missing" : "'" + w + "' is not a frame number (1 or more)";
            return false;
        }
        out = static_cast<uint64_t>(*n);
        return true;
    }

    // Ends a command that takes nothing more: sets it and refuses leftover tokens, so button 1
    // down up fails at up.
    bool none(ScriptCommand command, size_t at, std::string& error) {
        step_.command = command;
        if (at < t_.size()) {
            error = "unexpected '" + t_[at].text + "' at the end of the line";
            return false;
        }
        return true;
    }

    bool keys(size_t at, std::string& error) {
        if (at >= t_.size()) {
            error = "a key name is missing";
            return false;
        }
        for (; at < t_.size(); ++at) {
            // A quoted token is refused even when it spells a key name, since strings belong to
            // text.
            const auto key = t_[at].quoted ? std::nullopt : named_key_stroke(t_[at].text);
            if (!key) {
                error = "unknown key name '" + t_[at].text + "'";
                return false;
            }
            step_.keys.push_back(*key);
        }
        return true;
    }

    bool text(size_t at, std::string& error) {
        step_.command = ScriptCommand::Type;
        // An empty string is accepted and gives a Type step without keys.
        if (at >= t_.size() || !t_[at].quoted) {
            error = "text takes a string in double quotes";
            return false;
        }
        for (const char c : t_[at].text) {
            const auto key = character_key_stroke(c);
            if (!key) {
                error = std::string("the string holds a character no key types: code ") +
                        std::to_string(static_cast<unsigned char>(c));
                return false;
            }
            step_.keys.push_back(*key);
        }
        return none(ScriptCommand::Type, at + 1, error);
    }

    // A name with blanks has to be quoted, as split would otherwise cut it in two and the second
    // half would fail in none.
    bool file(const std::string& what, size_t at, std::string& error) {
        const std::string name = next_word(at);
        if (name.empty()) {
            error = what + " needs a file name";
            return false;
        }
        if (!absolute_file_name(name, step_.file, error)) return false;
        if (!step_.file.has_filename()) {
            error = what + " needs a file name, not a folder ('" + name + "')";
            return false;
        }
        return none(what == "shot" ? ScriptCommand::Shot : ScriptCommand::Dump, at, error);
    }

    bool stick(size_t at, std::string& error) {
        if (at < t_.size() && t_[at].text == "off") return none(ScriptCommand::StickOff, at + 1, error);
        // x is read before y because each declarator is complete before the next begins; a missing
        // word comes back empty and fails in number.
        const std::string x = next_word(at), y = next_word(at);
        const auto nx = number(x, -100, 100), ny = number(y, -100, 100);
        if (!nx || !ny) {
            error = "stick takes X and Y from -100 to 100, or off";
            return false;
        }
        step_.stick_x = static_cast<int>(*nx);
        step_.stick_y = static_cast<int>(*ny);
        return none(ScriptCommand::Stick, at, error);
    }

    bool button(size_t at, std::string& error) {
        const std::string b = next_word(at), state = next_word(at);
        const auto n = number(b, 1, 2);
        if (!n || (state != "down" && state != "up")) {
            error = "button takes 1 or 2, then down or up";
            return false;
        }
        step_.button = static_cast<int>(*n);
        step_.button_down = state == "down";
        return none(ScriptCommand::Button, at, error);
    }

    std::vector<Token> t_;
    ScriptStep& step_;
};

}  // namespace

// script is emptied first and filled as lines pass, so after a failure it still holds the steps
// before the bad line; use it only when the result is true.
bool parse_script(std::string_view text, const std::filesystem::path& name, Script& script,
                  std::string& error) {
    script = Script{};
    script.file = name;
    int line_number = 0;
    while (!text.empty() || line_number == 0) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line needs no newline, and a newline at the very end does not open another
        // line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++line_number;

        std::vector<Token> tokens;
        std::string what;
        if (!split(line, tokens, what)) {
            error = name.string() + ":" + std::to_string(line_number) + ": " + what;
            return false;
        }
        if (tokens.empty()) continue;
        ScriptStep step;
        step.line = line_number;
        bool timed = false;
        if (!LineParser(std::move(tokens), step).parse(timed, what)) {
            error = name.string() + ":" + std::to_string(line_number) + ": " + what;
            return false;
        }
        (timed ? script.frame_events : script.steps).push_back(step);
    }
    return true;
}

// Parsing runs only if the read succeeds; the file's path becomes the name shown in messages.
bool load_script(const std::filesystem::path& file, Script& script, std::string& error) {
    std::string text;
    return read_input_file(file, kMaxInputFileBytes, text, error) && parse_script(text, file, script, error);
}

std::string script_place(const Script& script, const ScriptStep& step) {
    return script.file.string() + ":" + std::to_string(step.line);
}
