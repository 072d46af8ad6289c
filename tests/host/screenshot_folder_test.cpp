#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/common/screenshot_files.h"

namespace fs = std::filesystem;

// The setting wins; else the player's pictures folder when there is one; else the game directory, never
// the folder the program happens to be started in.
TEST(ScreenshotFolder, TheSettingThenThePicturesFolderThenTheGameDirectory) {
    const fs::path root = fs::temp_directory_path() / ("aerodrome_shots_" + std::to_string(::getpid()));
    const fs::path home = root / "home", game = root / "game";
    fs::create_directories(home / ".config");
    fs::create_directories(game);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);

    EXPECT_EQ(screenshot_folder("", game), game) << "no pictures folder at all";
    fs::create_directory(home / "Pictures");
    EXPECT_EQ(screenshot_folder("", game), home / "Pictures");
    fs::create_directory(home / "Shots");
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Shots\"\n";
    EXPECT_EQ(screenshot_folder("", game), home / "Shots");
    EXPECT_EQ(screenshot_folder("~/elsewhere", game), home / "elsewhere");
    EXPECT_EQ(screenshot_folder("/var/tmp/x", game), fs::path("/var/tmp/x"));
    fs::remove_all(root);
}
