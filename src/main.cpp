// Picks a front, builds the PC and the game on it, and runs the program until it leaves; a recorder or a
// replay stands between the PC and the front when asked for (and the window front records every session).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "build_info.h"
#include "host/common/front.h"
#include "host/common/game_folders.h"
#include "host/common/option_files.h"
#include "host/common/options.h"
#include "host/common/recording_front.h"
#include "host/common/recording_reader.h"
#include "host/common/replay_front.h"
#include "host/common/run_program.h"
#include "host/common/session_recordings.h"
#include "host/common/settings.h"
#include "host/headless/art_dump.h"
#include "host/headless/headless_front.h"
#ifdef AERO_HAVE_WINDOW_MODULE
#include "host/common/settings_file.h"
#include "host/common/window_module.h"
#endif
#ifdef AERO_HAVE_WEB
#include "host/web/web_front.h"
#include "host/web/web_page.h"
#include "host/web/web_script_front.h"
#endif

namespace {

constexpr int kUsageError = 2;

// The window front's settings: the file's, with the command line's choices over them.
Settings window_settings(const Options& options) {
    Settings settings;
#ifdef AERO_HAVE_WINDOW_MODULE
    // The key names are SDL's: the window module reads the file. Without the module the window cannot
    // open, which making the front says.
    if (const auto file = options.headless ? std::nullopt : settings_path()) {
        std::vector<std::string> problems;
        std::string error;
        if (load_window_settings(*file, settings, problems, error)) {
            for (const std::string& problem : problems) std::cerr << problem << "\n";
        }
    }
#endif
    override_settings(options, settings);
    return settings;
}

std::unique_ptr<Front> make_front(const Options& options, const Settings& settings, std::string& error) {
#ifdef AERO_HAVE_WEB
    // In the browser the headless front's script and clock drive the page for tests.
    (void)settings;
    if (options.headless) return WebScriptFront::create(options, error);
    return WebFront::create(options, error);
#else
    if (options.headless) return HeadlessFront::create(options, error);
#ifdef AERO_HAVE_WINDOW_MODULE
    return open_window_front(options, settings, error);
#else
    (void)settings;
    error = "this build has no window front (it was built without SDL): use --headless";
    return nullptr;
#endif
#endif
}

// --record FILE, or the window front's own recording, around the front. A recording asked for that cannot
// be written makes the exit status 1; the window's own one is only said.
int run_recorded(Front& front, const GameFolders& folders, const RecordingFront::Session& session,
                 const std::filesystem::path& file, bool asked_for) {
    RecordingFront recorder(front, file, session);
    const int status = run_program(recorder, folders);
    return recorder.failed() && asked_for && status == 0 ? 1 : status;
}

#ifndef AERO_HAVE_WEB
// The window front records every session of its own in the player's folder, unless told not to.
int run_window(Front& front, const GameFolders& folders, const Settings& settings) {
    if (settings.recordings == 0) return run_program(front, folders);
    std::string error;
    const auto file = next_session_recording(folders.own, settings.recordings, error);
    if (!file) {
        std::cerr << "aerodrome: " << error << "; the game goes on without recording\n";
        return run_program(front, folders);
    }
    return run_recorded(front, folders, {"window", settings.fps, "", ""}, *file, false);
}
#endif

// The run again up to the first differing frame, with its traced fields, to say which one differs.
std::string explain(const Options& options, const Recording& recording, const GameFolders& folders,
                    const ReplayFront::Difference& d) {
    Options quiet;
    quiet.headless = true;
    quiet.replay = options.replay;
    quiet.clock_us = options.clock_us;
    HeadlessFront front(quiet, Script{});
    ReplayFront again(front, recording, options.replay->string(), true);
    again.capture_fields_at(d.frame);
    std::vector<std::string> warnings;
    std::string error;
    const auto replay_folders = again.prepare(folders, warnings, error);
    if (!replay_folders) return error;
    run_program(again, *replay_folders);
    return explain_difference(d, again.fields_at(), again.fields_before());
}

int run_replay(Options options, const GameFolders& folders, const Settings& settings) {
    const std::string name = options.replay->string();
    std::string error;
    const auto recording = Recording::load(*options.replay, error);
    if (!recording) {
        std::cerr << "aerodrome: " << error << "\n";
        return kUsageError;
    }
    const recording::Header& header = recording->header();
    options.clock_us = header.start_clock_us;
    // Headless, the pace only sets a film's frame rate: the recording's, unless --fps says otherwise.
    if (options.headless && !options.fps) options.fps = header.fps > 0 ? header.fps : 10;
    const auto front = make_front(options, settings, error);
    if (!front) {
        std::cerr << "aerodrome: " << error << "\n";
        return kUsageError;
    }
    ReplayFront replay(*front, *recording, name, options.verify);
    std::vector<std::string> warnings;
    const auto replay_folders = replay.prepare(folders, warnings, error);
    if (!replay_folders) {
        std::cerr << "aerodrome: " << error << "\n";
        return kUsageError;
    }
    for (const std::string& w : warnings) std::cerr << "aerodrome: " << name << ": " << w << "\n";

    int status = 0;
    if (options.rehash) {
        status = run_recorded(replay, *replay_folders, {header.front, header.fps, header.made, options.note},
                              *options.rehash, true);
    } else {
        status = run_program(replay, *replay_folders);
    }
    if (options.verify) {
        if (const auto& d = replay.first_difference()) {
            std::cerr << "aerodrome: " << name << ": mission frame " << d->frame
                      << " differs from the recording; " << explain(options, *recording, folders, *d) << "\n";
            return 1;
        }
        if (status == 0 && replay.stopped_by_front()) {
            std::cout << name << ": the first " << replay.mission_frames()
                      << " mission frames match the recording (the replay was stopped before its end)\n";
        } else if (status == 0) {
            std::cout << name << ": all " << replay.mission_frames()
                      << " mission frames match the recording\n";
        }
    }
    return status;
}

bool can_write(const std::filesystem::path& file) {
    return static_cast<bool>(std::ofstream(file, std::ios::binary | std::ios::trunc));
}

int program(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parse_options(argc, argv, options, error)) {
        std::cerr << "aerodrome: " << error << "\n";
#ifndef AERO_HAVE_WEB  // the page takes its few options from its address, not from a command line
        std::cerr << "\n" << usage_text();
#endif
        return kUsageError;
    }
    if (options.help) {
        std::cout << usage_text();
        return 0;
    }
    if (options.version) {
        std::cout << "aerodrome " AERO_VERSION "\n";
        return 0;
    }
    if (options.dir && !check_game_directory(*options.dir, error)) {
        std::cerr << "aerodrome: " << error << "\n\n" << usage_text();
        return kUsageError;
    }
#ifdef AERO_HAVE_WEB  // the page keeps no picture files of its own
    if (options.dump_art) {
        std::cerr << "aerodrome: --dump-art works only outside the browser\n";
        return kUsageError;
    }
#else
    if (options.dump_art) return dump_art(*options.dump_art);
#endif
    if (options.record && !can_write(*options.record)) {
        std::cerr << "aerodrome: cannot write the recording " << options.record->string() << "\n";
        return kUsageError;
    }
    std::unique_ptr<Front> front;
    const Settings settings = window_settings(options);
    if (!options.replay) {
        // The headless front reads its script first: a mistake in it stops the program before anything is
        // made.
        front = make_front(options, settings, error);
        if (!front) {
            std::cerr << "aerodrome: " << error << "\n";
            return kUsageError;
        }
    }
    const std::optional<GameFolders> folders = find_game_folders(options.dir, error);
    if (!folders) {
        std::cerr << "aerodrome: " << error << "\n";
        return kUsageError;
    }
    if (options.replay) return run_replay(options, *folders, settings);
    if (options.record) {
        const RecordingFront::Session session{options.headless ? "headless" : "window",
                                              options.headless ? 10 : settings.fps, "", ""};
        return run_recorded(*front, *folders, session, *options.record, true);
    }
#ifndef AERO_HAVE_WEB
    if (!options.headless) return run_window(*front, *folders, settings);
#endif
    return run_program(*front, *folders);
}

}  // namespace

int main(int argc, char** argv) {
    const int status = program(argc, argv);
#ifdef AERO_HAVE_WEB
    page_program_ended(status);
#endif
    return status;
}
