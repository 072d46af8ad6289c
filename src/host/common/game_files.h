// The files of the game directory that a recording keeps or looks at: the list files (stored whole, since
// the game reads and rewrites them) and the picture files (only their sizes and CRC-32s: a replay warns
// when one is missing here that was there, or the other way round, since the game then shows its disk
// prompt where the recording did not; another drawing of a picture changes pixels only).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/common/game_folders.h"
#include "host/common/recording_format.h"

class DosFiles;

// Reads them through the game's own file layer, as the game would find them now.
void gather_game_files(DosFiles& files, recording::Header& header);

// A folder of its own under the system's temporary one for a replay, holding the recording's list files,
// so that a replay never touches the player's files. Removed with the object.
class PrivateGameDir {
  public:
    PrivateGameDir() = default;
    PrivateGameDir(const PrivateGameDir&) = delete;
    PrivateGameDir& operator=(const PrivateGameDir&) = delete;
    ~PrivateGameDir();

    // The folders the replay's PC uses: this one for the list files, and for the picture files the
    // player's folder and the shared ones, as the game would find them now. `warnings` gets a line for
    // each picture file missing now but not then, or then but not now.
    std::optional<GameFolders> create(const GameFolders& real, const recording::Header& header,
                                      std::vector<std::string>& warnings, std::string& error);
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};
