// The window front's own recordings: one new file a session, the oldest removed beyond the number kept,
// and nothing else in the folder touched.
#include "host/common/session_recordings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "support/program_run.h"

namespace fs = std::filesystem;

namespace {
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}
}  // namespace

TEST(SessionRecordings, TheOldestGoBeyondTheNumberKeptAndOtherFilesStay) {
    const fs::path dir = program_run::fresh_test_dir("aero_sessions");
    fs::create_directories(dir / "recordings");
    for (const char* name : {"2024-05-01_10-00-00.aerorec", "2024-05-01_10-00-00-2.aerorec",
                             "2024-05-01_10-00-00-10.aerorec", "2023-12-31_23-59-59.aerorec",
                             "2024-05-02_08-00-00.aerorec", "mine.aerorec", "notes.txt"}) {
        std::ofstream(dir / "recordings" / name) << "x";
    }
    std::string error;
    const auto file = next_session_recording(dir, 3, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->parent_path(), dir / "recordings");
    const std::string name = file->filename().string();  // YYYY-MM-DD_HH-MM-SS.aerorec
    EXPECT_EQ(name.size(), 27u) << name;
    EXPECT_EQ(name.substr(10, 1) + name.substr(19), "_.aerorec") << name;
    // The two newest stay beside the new one; a second session of one second comes after the first.
    EXPECT_EQ(names_in(dir / "recordings"),
              (std::set<std::string>{"2024-05-01_10-00-00-10.aerorec", "2024-05-02_08-00-00.aerorec",
                                     "mine.aerorec", "notes.txt"}));

    std::ofstream(*file) << "x";  // a second session in the same second gets a name of its own
    const auto second = next_session_recording(dir, 3, error);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->stem().string(), file->stem().string() + "-2");

    fs::remove_all(dir / "recordings");
    std::ofstream(dir / "recordings") << "a file where the folder should be";
    EXPECT_FALSE(next_session_recording(dir, 3, error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
    fs::remove_all(dir);
}
