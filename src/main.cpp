// Picks a front, builds the PC and the game on it, and runs the program until it leaves; a recorder or a
// replay stands between the PC and the front when asked for.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

#include "host/common/front.h"
#include "host/common/options.h"
#include "host/common/recording_front.h"
#include "host/common/recording_reader.h"
#include "host/common/replay_front.h"
#include "host/common/run_program.h"
#include "host/common/session_recordings.h"
#include "host/headless/art_dump.h"
#include "host/headless/headless_front.h"
#ifdef AERO_HAVE_SDL
#include "host/sdl/sdl_front.h"
#endif

namespace {

constexpr int kUsageError = 2;

std::unique_ptr<Front> make_front(const Options& options, std::string& error) {
    if (options.headless) return HeadlessFront::create(options, error);
#ifdef AERO_HAVE_SDL
    return SdlFront::create(options, error);
#else
    error = "this build has no window front (it was built without SDL): use --headless";
    return nullptr;
#endif
}

// --record FILE, or the window front's own recording, around the front. A recording asked for that cannot
// be written makes the exit status 1; the window's own one is only said.
int run_recorded(Front& front, const Options& options, const std::filesystem::path& file, bool asked_for) {
    RecordingFront recorder(front, file, {options.headless ? "headless" : "window", options.fps, "", ""});
    const int status = run_program(recorder);
    return recorder.failed() && asked_for && status == 0 ? 1 : status;
}

// The window front records every session of its own, unless told not to.
int run_window(Front& front, const Options& options) {
    if (options.keep_recordings == 0) return run_program(front);
    std::string error;
    const auto file = next_session_recording(".", options.keep_recordings, error);
    if (!file) {
        std::cerr << "aerodrome: " << error << "; the game goes on without recording\n";
        return run_program(front);
    }
    return run_recorded(front, options, *file, false);
}

// The run again up to the first differing frame, with its traced fields, to say which one differs.
std::string explain(const Options& options, const Recording& recording, const ReplayFront::Difference& d) {
    Options quiet;
    quiet.headless = true;
    quiet.replay = options.replay;
    quiet.clock_us = options.clock_us;
    quiet.fps = options.fps;
    HeadlessFront front(quiet, Script{});
    ReplayFront again(front, recording, options.replay->string(), true);
    again.capture_fields_at(d.frame);
    std::vector<std::string> warnings;
    std::string error;
    if (!again.prepare(".", warnings, error)) return error;
    run_program(again);
    return explain_difference(d, again.fields_at(), again.fields_before());
}

int run_replay(Options options) {
    const std::string name = options.replay->string();
    std::string error;
    const auto recording = Recording::load(*options.replay, error);
    if (!recording) {
        std::cerr << "aerodrome: " << error << "\n";
        return kUsageError;
    }
    const recording::Header& header = recording->header();
    options.clock_us = header.start_clock_us;
    if (!options.fps_given) options.fps = header.fps;
    const auto front = make_front(options, error);
    if (!front) {
        std::cerr << "aerodrome: " << error << "\n";
        return kUsageError;
    }
    ReplayFront replay(*front, *recording, name, options.verify);
    std::vector<std::string> warnings;
    if (!replay.prepare(".", warnings, error)) {
        std::cerr << "aerodrome: " << error << "\n";
        return kUsageError;
    }
    for (const std::string& w : warnings) std::cerr << "aerodrome: " << name << ": " << w << "\n";

    int status = 0;
    if (options.rehash) {
        RecordingFront recorder(replay, *options.rehash,
                                {header.front, header.fps, header.made, options.note});
        status = run_program(recorder);
        if (recorder.failed() && status == 0) status = 1;
    } else {
        status = run_program(replay);
    }
    if (options.verify) {
        if (const auto& d = replay.first_difference()) {
            std::cerr << "aerodrome: " << name << ": mission frame " << d->frame
                      << " differs from the recording; " << explain(options, *recording, *d) << "\n";
            return 1;
        }
        if (status == 0) {
            std::cout << name << ": all " << replay.mission_frames()
                      << " mission frames match the recording\n";
        }
    }
    return status;
}

bool can_write(const std::filesystem::path& file) {
    return static_cast<bool>(std::ofstream(file, std::ios::binary | std::ios::trunc));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parse_options(argc, argv, options, error)) {
        std::cerr << "aerodrome: " << error << "\n\n" << usage_text();
        return kUsageError;
    }
    if (options.help) {
        std::cout << usage_text();
        return 0;
    }
    if (options.dir && !std::filesystem::is_directory(*options.dir)) {
        std::cerr << "aerodrome: the game directory " << options.dir->string() << " does not exist\n";
        return kUsageError;
    }
    if (options.record && !can_write(*options.record)) {
        std::cerr << "aerodrome: cannot write the recording " << options.record->string() << "\n";
        return kUsageError;
    }
    // A headless front reads its script here, so that the script's own file names are taken from where the
    // program was started.
    std::unique_ptr<Front> front;
    if (!options.dump_art && !options.replay) {
        front = make_front(options, error);
        if (!front) {
            std::cerr << "aerodrome: " << error << "\n";
            return kUsageError;
        }
    }
    if (options.dir) {
        std::error_code ec;
        std::filesystem::current_path(*options.dir, ec);
        if (ec) {
            std::cerr << "aerodrome: cannot change into the game directory " << options.dir->string() << ": "
                      << ec.message() << "\n";
            return kUsageError;
        }
    }
    if (options.dump_art) return dump_art(*options.dump_art);
    if (options.replay) return run_replay(options);
    if (options.record) return run_recorded(*front, options, *options.record, true);
    if (!options.headless) return run_window(*front, options);
    return run_program(*front);
}
