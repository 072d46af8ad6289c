// Picks a front, builds the PC and the game on it, and runs the program until it leaves.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "build_info.h"
#include "game/game.h"
#include "host/common/front.h"
#include "host/common/game_folders.h"
#include "host/common/option_files.h"
#include "host/common/options.h"
#include "host/headless/art_dump.h"
#include "host/headless/headless_front.h"
#include "pc/pc.h"
#include "shell/exit_to_dos.h"
#include "shell/start_up.h"
#ifdef AERO_HAVE_SDL
#include "host/common/settings_file.h"
#include "host/sdl/sdl_bindings.h"
#include "host/sdl/sdl_front.h"
#endif
#ifdef AERO_HAVE_WEB
#include "host/web/web_front.h"
#include "host/web/web_page.h"
#include "host/web/web_script_front.h"
#endif

namespace {

constexpr int kUsageError = 2;

std::unique_ptr<Front> make_front(const Options& options, std::string& error) {
#ifdef AERO_HAVE_WEB
    // In the browser the headless front's script and clock drive the page for tests.
    if (options.headless) return WebScriptFront::create(options, error);
    return WebFront::create(options, error);
#else
    if (options.headless) return HeadlessFront::create(options, error);
#ifdef AERO_HAVE_SDL
    Settings settings;
    if (const auto file = settings_path()) {
        std::vector<std::string> problems;
        settings = load_settings_file(*file, SdlInputNames{}, problems);
        for (const std::string& problem : problems) std::cerr << problem << "\n";
    }
    override_settings(options, settings);
    return SdlFront::create(options, settings, error);
#else
    error = "this build has no window front (it was built without SDL): use --headless";
    return nullptr;
#endif
#endif
}

int run(Front& front, const GameFolders& folders) {
    Pc pc(front);
    use_game_folders(pc, folders);
    Game game(pc);
    front.attach(game);
    try {
        start_up(game);
    } catch (const ProgramExit&) {
        // the program's own way out
    } catch (const PcPowerOff&) {
        // the front stopped the program: it leaves by its exit steps all the same
        front.stopping(game);
        try {
            exit_to_dos(game);
        } catch (const ProgramExit&) {
        }
    }
    return front.finish(game);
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
    // The headless front reads its script first: a mistake in it stops the program before anything is made.
    std::unique_ptr<Front> front = make_front(options, error);
    if (!front) {
        std::cerr << "aerodrome: " << error << "\n";
        return kUsageError;
    }
    const std::optional<GameFolders> folders = find_game_folders(options.dir, error);
    if (!folders) {
        std::cerr << "aerodrome: " << error << "\n";
        return kUsageError;
    }
    return run(*front, *folders);
}

}  // namespace

int main(int argc, char** argv) {
    const int status = program(argc, argv);
#ifdef AERO_HAVE_WEB
    page_program_ended(status);
#endif
    return status;
}
