// The command line on any words: the input split at newlines (and zero bytes) into argv[1..].
// Properties: no exception; accepted options are in range (--fps 0..1000, --volume 0..100, --max-frames -1
// or more, the clock within the day in whole hundredths), every file and folder name is absolute, the
// headless options are set only with --headless, and the game directory's check answers without throwing;
// a refused command line says why.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/common/option_files.h"
#include "host/common/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"aerodrome"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n' || data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (size > 0) words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);

    Options o;
    std::string error;
    if (!parse_options(static_cast<int>(words.size()), argv.data(), o, error)) {
        FUZZ_CHECK(!error.empty(), "a refused command line with no reason");
        return 0;
    }
    FUZZ_CHECK(!o.fps || (*o.fps >= 0 && *o.fps <= Settings::kMaxFps), "--fps out of range");
    FUZZ_CHECK(!o.volume || (*o.volume >= 0 && *o.volume <= 100), "--volume out of range");
    FUZZ_CHECK(o.max_frames >= -1, "--max-frames out of range");
    FUZZ_CHECK(o.clock_us < 86400ull * 1000000 && o.clock_us % 10000 == 0, "--clock out of the day");
    for (const auto* name :
         {&o.dir, &o.dump_art, &o.shot, &o.present_log, &o.script, &o.wav, &o.dump, &o.trace})
        FUZZ_CHECK(!*name || (*name)->is_absolute(), "a file name that is not absolute");
    if (!o.headless) {
        const Options defaults;
        FUZZ_CHECK(!o.script && !o.wav && !o.dump && !o.trace && o.max_frames == defaults.max_frames &&
                       o.clock_us == defaults.clock_us,
                   "a headless option without --headless");
    }
    if (o.dir) {
        std::string why;
        if (!check_game_directory(*o.dir, why))
            FUZZ_CHECK(!why.empty(), "an unusable directory with no reason");
    }
    return 0;
}
