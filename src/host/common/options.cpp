/*
 * Turns the command line into Options and lays those given over the settings. parse_options walks
 * argv once, storing values and noting which options were there, and then applies the rules that
 * need the whole line: what implies headless, what requires it and which options exclude each
 * other. The first mistake ends it with false and a message, and o then keeps whatever was stored
 * before it. override_settings changes a setting only where its option holds a value.
 */
#include "host/common/options.h"

#include <charconv>
#include <cstring>

#include "host/common/option_files.h"

namespace {

// Takes the whole text or nothing: from_chars skips no spaces and accepts no plus sign, and ptr
// must reach the end, so "12x", " 5", "+5" and "" all give nothing. A number too big for long long
// comes back as an error code instead of wrapping round.
std::optional<long long> parse_number(const std::string& text, long long low, long long high) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < low || value > high) return std::nullopt;
    return value;
}

// Options that make no sense together, or one without the other.
bool check_combinations(const Options& o, bool clock_given, bool film_scale_given, bool note_given,
                        std::string& error) {
    // The first rule that fits gives the message, so --verify with --rehash but no --replay hears
    // about --replay first. The three flags tell a typed value from a field's default:
    // --film-scale 2 without --film is refused although 2 is the default.
    const char* wrong = nullptr;
    if (o.replay && o.record)
        wrong = "--record cannot record a replay (--rehash writes a replayed recording again)";
    else if (o.replay && o.script)
        wrong = "--replay takes its input from the recording, not from --script";
    else if (o.replay && clock_given)
        wrong = "--replay starts at the recorded clock; --clock cannot change it";
    else if (o.verify && !o.replay)
        wrong = "--verify needs --replay FILE";
    else if (o.rehash && !o.replay)
        wrong = "--rehash needs --replay FILE";
    else if (note_given && !o.rehash)
        wrong = "--note goes with --rehash";
    else if (film_scale_given && !o.film)
        wrong = "--film-scale goes with --film";
    else if (o.verify && o.rehash)
        wrong = "--verify and --rehash are separate runs";
    if (wrong) {
        error = wrong;
        return false;
    }
    if (o.film) {
        // The comparison is exact: run.MP4 is refused, and so is a name without an extension,
        // whose ext is empty.
        const std::string ext = o.film->extension().string();
        if (ext != ".mp4" && ext != ".webm" && ext != ".gif" && ext != ".png") {
            error = "--film writes .mp4, .webm, .gif or .png (animated) files, not '" +
                    o.film->filename().string() + "'";
            return false;
        }
    }
    return true;
}

}  // namespace

// Gives the time as microseconds since midnight, or nothing when the shape or a field's range is
// wrong. The length is tested first, which makes the fixed positions below valid.
std::optional<uint64_t> parse_clock(const std::string& text) {
    // HH:MM:SS.hh, each field two digits
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return std::nullopt;
    const auto field = [&](size_t at, long long high) { return parse_number(text.substr(at, 2), 0, high); };
    const auto h = field(0, 23), m = field(3, 59), s = field(6, 59), hh = field(9, 99);
    if (!h || !m || !s || !hh) return std::nullopt;
    // 09:30:00.25 is 34200 seconds, so 34200000000 + 25 * 10000 = 34200250000. The largest result,
    // for 23:59:59.99, is 86399990000 and needs more than 32 bits.
    return static_cast<uint64_t>(((*h * 60 + *m) * 60 + *s) * 1000000 + *hh * 10000);
}

// The ranges in this text are written out by hand, apart from the checks in parse_options, so a
// change to one must be made in the other.
std::string usage_text() {
    return "usage: aerodrome [options]\n"
           "  --dir DIR          keep all the game's files in DIR (default: the player's folder,\n"
           "                     $XDG_DATA_HOME/aerodrome, with the installed picture files)\n"
           "  --fps N            mission frames a second (default 10; 0 = as fast as possible)\n"
           "  --integer-scale    scale the picture by whole numbers only\n"
           "  --fullscreen       start in fullscreen (Alt+Enter toggles it)\n"
           "  --windowed         start in a window\n"
           "  --volume N         sound volume, 0 to 100 (default 70)\n"
           "  --present-log FILE each picture the window shows, with its time, one a line (measuring)\n"
           "  --shot FILE        at the end, the picture as PNG (headless: the visible page itself)\n"
           "  --dump-art DIR     write every built-in picture as PNG contact sheets into DIR and stop\n"
           "  --record FILE      record the session (the input the game is handed) into FILE\n"
           "  --replay FILE      run a recording: in the window paced as recorded (or at --fps; Esc stops,\n"
           "                     Space pauses), headless as fast as it goes\n"
           "  --verify           with --replay: run it headless and check every mission frame against the\n"
           "                     recording (exit 0 all match, 1 a frame differs, 2 a bad recording)\n"
           "  --keep-recordings N  the window's own recordings of the last N sessions, in recordings/ of\n"
           "                     the game directory (default 5, or the recordings setting; 0 = none)\n"
           "  --headless         no window and no sound: a virtual clock and a script drive the program\n"
           "  --help             this text\n"
           "  --version          the version\n"
           "headless only:\n"
           "  --clock HH:MM:SS.hh  the virtual clock's start (default 12:00:00.00; it fixes the random "
           "seed)\n"
           "  --script FILE      input script (see README.md)\n"
           "  --wav FILE         the speaker's sound as a WAV file\n"
           "  --dump FILE        the game's state as JSON at the end\n"
           "  --trace FILE       one line of JSON state per mission frame\n"
           "  --max-frames N     stop after N presented frames\n"
           "  --film FILE        the run as a film through ffmpeg: .mp4, .webm, .gif or .png (animated)\n"
           "  --film-scale N     each pixel of the 320 x 200 picture as N x N (1 to 8, default 2)\n"
           "  --rehash FILE      with --replay: write the recording again into FILE with this build's "
           "hashes\n"
           "  --note TEXT        with --rehash: why they changed (kept in the recording)\n";
}

bool parse_options(int argc, const char* const* argv, Options& o, std::string& error) {
    // Holds the name of the last headless-only option seen, for the message. It is judged after
    // the loop because --headless may stand later on the line.
    std::string headless_only;
    bool clock_given = false, film_scale_given = false, note_given = false, keep_given = false;
    // An option given twice keeps its last value.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument whatever it looks like: "--note --verify" makes "--verify" the
        // note. Moving i on here keeps the loop from reading the value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // The name is made absolute at once, so it means the same file even if the current folder
        // changes later. out is set only on success.
        auto path = [&](std::optional<std::filesystem::path>& out) {
            std::string v;
            if (!value(v)) return false;
            if (v.empty()) {
                error = arg + " needs a file name";
                return false;
            }
            std::filesystem::path absolute;
            if (!absolute_file_name(v, absolute, error)) {
                error = arg + " " + error;
                return false;
            }
            out = absolute;
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only sets a flag: the rest of the line is still checked, and a mistake there still
            // makes the call fail.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--integer-scale") {
            o.integer_scale = true;
        } else if (arg == "--fullscreen" || arg == "--windowed") {
            // Both options write one field, so the last on the line wins.
            o.fullscreen = arg == "--fullscreen";
        } else if (arg == "--present-log") {
            if (!path(o.present_log)) return false;
        } else if (arg == "--volume") {
            if (!value(v)) return false;
            const auto n = parse_number(v, 0, 100);
            if (!n) {
                error = "--volume takes a whole number from 0 to 100, not '" + v + "'";
                return false;
            }
            o.volume = static_cast<int>(*n);
        } else if (arg == "--dir") {
            if (!path(o.dir)) return false;
        } else if (arg == "--dump-art") {
            if (!path(o.dump_art)) return false;
        } else if (arg == "--shot") {
            if (!path(o.shot)) return false;
        } else if (arg == "--fps") {
            if (!value(v)) return false;
            const auto n = parse_number(v, 0, Settings::kMaxFps);
            if (!n) {
                // The limit is spelled out here and must follow Settings::kMaxFps.
                error = "--fps takes a whole number from 0 to 1000, not '" + v + "'";
                return false;
            }
            o.fps = static_cast<int>(*n);
        } else if (arg == "--clock") {
            if (!value(v)) return false;
            const auto t = parse_clock(v);
            if (!t) {
                error = "--clock takes a time as HH:MM:SS.hh (for example 09:30:00.25), not '" + v + "'";
                return false;
            }
            o.clock_us = *t;
            clock_given = true;
            headless_only = arg;
        } else if (arg == "--max-frames") {
            if (!value(v)) return false;
            const auto n = parse_number(v, 0, 1'000'000'000'000);
            if (!n) {
                error = "--max-frames takes a whole number, not '" + v + "'";
                return false;
            }
            o.max_frames = *n;
            headless_only = arg;
        } else if (arg == "--record") {
            if (!path(o.record)) return false;
        } else if (arg == "--replay") {
            if (!path(o.replay)) return false;
        } else if (arg == "--verify") {
            o.verify = true;
        } else if (arg == "--keep-recordings") {
            if (!value(v)) return false;
            const auto n = parse_number(v, 0, 1000);
            if (!n) {
                error = "--keep-recordings takes a whole number from 0 to 1000, not '" + v + "'";
                return false;
            }
            o.keep_recordings = static_cast<int>(*n);
            keep_given = true;
        } else if (arg == "--film-scale") {
            if (!value(v)) return false;
            const auto n = parse_number(v, 1, 8);
            if (!n) {
                error = "--film-scale takes a whole number from 1 to 8, not '" + v + "'";
                return false;
            }
            o.film_scale = static_cast<int>(*n);
            film_scale_given = true;
            headless_only = arg;
        } else if (arg == "--note") {
            // An empty note is accepted, so the flag and not the text tells the later check that
            // the option was there.
            if (!value(o.note)) return false;
            note_given = true;
        } else if (arg == "--script" || arg == "--wav" || arg == "--dump" || arg == "--trace" ||
                   arg == "--film" || arg == "--rehash") {
            // Binds a reference to the field the option fills, so one call of path serves all six;
            // --trace is the case left over.
            auto& target = arg == "--script"   ? o.script
                           : arg == "--wav"    ? o.wav
                           : arg == "--dump"   ? o.dump
                           : arg == "--film"   ? o.film
                           : arg == "--rehash" ? o.rehash
                                               : o.trace;
            if (!path(target)) return false;
            headless_only = arg;
        } else {
            // A bare file name ends here, and so does "--fps=30", since a value must be an
            // argument of its own.
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    // Must come before the two tests below. --rehash counts as headless-only and would otherwise
    // be refused unless --headless was typed too; --verify likewise may then go with --dump or
    // --trace.
    if (o.verify || o.rehash) o.headless = true;  // checking needs no window
    if (o.headless && keep_given) {
        error = "--keep-recordings is the window front's (the headless front records only with --record)";
        return false;
    }
    if (!o.headless && !headless_only.empty()) {
        error = headless_only + " works only with --headless";
        return false;
    }
    return check_combinations(o, clock_given, film_scale_given, note_given, error);
}

void override_settings(const Options& options, Settings& settings) {
    // Asks whether the option was given, not what it holds, so --fps 0, --volume 0 and --windowed
    // override a setting too.
    if (options.fps) settings.fps = *options.fps;
    if (options.integer_scale) settings.integer_scale = *options.integer_scale;
    if (options.fullscreen) settings.fullscreen = *options.fullscreen;
    if (options.volume) settings.volume = *options.volume;
    if (options.keep_recordings) settings.recordings = *options.keep_recordings;
}
