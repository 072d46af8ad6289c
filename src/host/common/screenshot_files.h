// Where screenshots go and what they are called.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

// The folder named by the screenshot_folder setting (a leading ~/ is the home folder). Empty: the player's
// pictures folder (XDG_PICTURES_DIR in user-dirs.dirs, else ~/Pictures) when it exists, else the game
// directory, where the player's lists are kept.
std::filesystem::path screenshot_folder(const std::string& setting, const std::filesystem::path& game_dir);

// A file in `folder` that does not exist yet, named with the local date and time it was taken at:
// aerodrome-2024-05-01-142233.png, with "-window" for the window's picture and -2, -3 ... for more than one
// in the same second.
std::filesystem::path new_screenshot_path(const std::filesystem::path& folder, const std::tm& local,
                                          bool window);
