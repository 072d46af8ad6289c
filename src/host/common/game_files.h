// The files of the game directory that a recording keeps or looks at: the list files (stored whole, since
// the game reads and rewrites them) and the picture files (only their sizes and CRC-32s: a replay warns
// when one is missing here that was there, or the other way round, since the game then shows its disk
// prompt where the recording did not; another drawing of a picture changes pixels only).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/common/recording_format.h"

class DosFiles;

// Reads them through the game's own file layer, as the game would find them now.
void gather_game_files(DosFiles& files, recording::Header& header);

// A folder of its own under the system's temporary one for a replay, holding the recording's list files
// and copies of the picture files the game would read now, so that a replay never touches the player's
// files. Removed with the object.
class PrivateGameDir {
  public:
    PrivateGameDir() = default;
    PrivateGameDir(const PrivateGameDir&) = delete;
    PrivateGameDir& operator=(const PrivateGameDir&) = delete;
    ~PrivateGameDir();

    // `warnings` gets a line for each picture file missing here but not then, or then but not here.
    bool create(DosFiles& files, const recording::Header& header, std::vector<std::string>& warnings,
                std::string& error);
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};
