/*
 * Chooses the folders for the game's files and hands them to the PC's file layer.
 * find_game_folders takes a given directory alone, or else settles the player's folder from the
 * environment or the password database, creates it and adds the shared places for pictures.
 * use_game_folders copies the result into pc.files and asks for starting lists only if
 * make_starting_files is set.
 */
#include "host/common/game_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "build_info.h"
#include "career/roster.h"
#include "career/scores.h"
#include "gfx/picture_file.h"
#include "pc/pc.h"

namespace fs = std::filesystem;

namespace {

// An environment variable naming an absolute folder (a relative one is ignored, as the XDG rules say).
std::optional<fs::path> absolute_from_env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0' || *value != '/') return std::nullopt;
    return fs::path(value);
}

// The password database answers when HOME is unset, empty or relative.
std::optional<fs::path> home_folder() {
    if (auto home = absolute_from_env("HOME")) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir == '/')
        return fs::path(entry->pw_dir);
    return std::nullopt;
}

// Compares whole path components: /a/build holds /a/build/bin/x but not /a/builder/x, which a
// plain string prefix would let in. Equal paths count as inside.
bool is_inside(const fs::path& path, const fs::path& folder) {
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

}  // namespace

std::optional<GameFolders> find_game_folders(const std::optional<fs::path>& dir, std::string& error) {
    if (dir) return GameFolders{*dir, {}, false};

    GameFolders folders;
    folders.make_starting_files = true;
    if (auto data_home = absolute_from_env("XDG_DATA_HOME")) {
        folders.own = *data_home / "aerodrome";
    } else if (auto home = home_folder()) {
        folders.own = *home / ".local" / "share" / "aerodrome";
    } else {
        error = "cannot find your home folder for the game's files: set HOME or XDG_DATA_HOME, or use --dir";
        return std::nullopt;
    }
    std::error_code ec;
    fs::create_directories(folders.own, ec);
    if (ec || !fs::is_directory(folders.own, ec)) {
        error = "cannot make the game's folder " + folders.own.string() + ": " +
                (ec ? ec.message() : std::string("something else has its name"));
        return std::nullopt;
    }

    // If the link cannot be read the program's place is unknown, and the player's folder alone is
    // still a usable answer.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return folders;
    // Normalising works on the text alone, so the folder need not exist.
    folders.shared.push_back((program.parent_path() / AERO_DATA_FROM_PROGRAM).lexically_normal());
    const fs::path build_tree = fs::weakly_canonical(AERO_BUILD_TREE, ec);
    if (!ec && is_inside(program, build_tree)) {
        folders.shared.push_back(build_tree / "game");
        folders.shared.push_back(fs::path(AERO_SOURCE_TREE) / "game");
    }
    return folders;
}

void use_game_folders(Pc& pc, const GameFolders& folders) {
    pc.files.directory = folders.own;
    pc.files.shared_folders = folders.shared;
    pc.files.shared_names.assign(picture_file_names.begin(), picture_file_names.end());
    if (!folders.make_starting_files) return;
    for (const char* name : {kRosterFileName, kScoresFileName}) pc.files.add_starting_file(name);
}
