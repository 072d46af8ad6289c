// Where the game's files are. The game sees one DOS directory; behind it the PC's file layer writes only in
// the player's own folder and reads the picture files from the first folder that has them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class Pc;

struct GameFolders {
    std::filesystem::path own;                  // the roster and score files, and the player's own pictures
    std::vector<std::filesystem::path> shared;  // read only: the installed data folder, a build's game/
    bool make_starting_files = false;           // copy the empty lists into `own` where they are missing
};

// With --dir DIR, DIR for everything. Otherwise the player's folder ($XDG_DATA_HOME/aerodrome, else
// ~/.local/share/aerodrome), created if need be; then the data folder installed beside the program
// (<prefix>/share/aerodrome for <prefix>/bin/aerodrome); then, for a program run from its build tree, the
// build's and the source tree's game/. Nothing, with the reason, when the player's folder cannot be made.
std::optional<GameFolders> find_game_folders(const std::optional<std::filesystem::path>& dir,
                                             std::string& error);

// The PC's files go to those folders, and the starting lists are made where they are missing (never over
// a file of the player's).
void use_game_folders(Pc& pc, const GameFolders& folders);
