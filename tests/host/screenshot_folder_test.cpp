#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "host/common/screenshot_files.h"

namespace fs = std::filesystem;

// With no pictures folder to fall back on, the screenshots' folder is the current one; when that has been
// removed the answer is a folder that does not exist (the front then says so), not an exception.
TEST(ScreenshotFolder, TheCurrentFolderRemovedGivesNoFolderRatherThanAnException) {
    const fs::path start = fs::current_path();
    const fs::path gone = fs::temp_directory_path() / ("aerodrome_gone_" + std::to_string(::getpid()));
    fs::create_directory(gone);
    ::setenv("HOME", (gone / "no_home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (gone / "no_config").c_str(), 1);
    fs::current_path(gone);
    fs::remove(gone);
    fs::path folder;
    EXPECT_NO_THROW(folder = screenshot_folder(""));
    std::error_code ec;
    EXPECT_FALSE(fs::is_directory(folder, ec)) << folder;
    fs::current_path(start);
}
