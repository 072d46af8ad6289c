// The window front's own recordings: one file for each session in recordings/ of the player's directory,
// named by the local time it started, the oldest removed so that `keep` remain with the new one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The file for a session starting now, after removing the oldest of the folder's session recordings
// beyond keep - 1; nothing (with the reason) when the folder cannot be made. Only files named as this
// names them are ever removed.
std::optional<std::filesystem::path> next_session_recording(const std::filesystem::path& player_dir, int keep,
                                                            std::string& error);
