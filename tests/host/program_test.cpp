// The real program, run headless with scripts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "png_decoder.h"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("aerodrome_host_" + std::string(info->name()) + "_" +
                                            std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "game");
        const fs::path shipped = fs::path(AERO_SOURCE_DIR) / "game";
        if (fs::is_directory(shipped)) {
            for (const auto& entry : fs::directory_iterator(shipped)) fs::copy(entry.path(), dir_ / "game");
        }
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the program with the arguments; the exit status, with stderr in `err_`.
    int run(const std::string& args) {
        const fs::path err = dir_ / "stderr.txt";
        const std::string command = "cd '" + dir_.string() + "' && '" AERODROME_BINARY "' " + args + " >/dev/null 2>'" +
                                    err.string() + "'";
        const int status = std::system(command.c_str());
        err_ = read_file(err);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
    std::string err_;
};

}  // namespace

TEST_F(ProgramTest, AnsweringTheStartUpQuestionsGivesTheSameScreenEveryTime) {
    write_file(dir_ / "answers.txt",
               "type n\n"
               "shot adapter.png   # the display question\n"
               "type 2\n"
               "shot after.png\n");
    for (const char* run_name : {"one", "two"}) {
        fs::create_directories(dir_ / run_name);
        fs::copy(dir_ / "game", dir_ / run_name / "game", fs::copy_options::recursive);
        const std::string out = std::string(run_name) + "/";
        ASSERT_EQ(run("--headless --dir " + out + "game --script answers.txt --shot " + out + "end.png --dump " + out +
                      "end.json"),
                  0)
            << err_;
        fs::rename(dir_ / "adapter.png", dir_ / run_name / "adapter.png");
        fs::rename(dir_ / "after.png", dir_ / run_name / "after.png");
    }
    for (const char* file : {"adapter.png", "after.png", "end.png", "end.json"}) {
        const std::string one = read_file(dir_ / "one" / file), two = read_file(dir_ / "two" / file);
        EXPECT_FALSE(one.empty()) << file;
        EXPECT_EQ(one, two) << file;
    }
    std::string error;
    const std::string png = read_file(dir_ / "one" / "adapter.png");
    const RgbImage text_screen = decode_stored_png(std::vector<uint8_t>(png.begin(), png.end()), error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(text_screen.width, 640);  // the question is on the text screen
    EXPECT_EQ(text_screen.height, 200);
    const std::string after = read_file(dir_ / "one" / "after.png");
    const RgbImage ega_screen = decode_stored_png(std::vector<uint8_t>(after.begin(), after.end()), error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(ega_screen.width, 320);
}

TEST_F(ProgramTest, ScriptMistakesStopTheProgramBeforeItRuns) {
    write_file(dir_ / "bad_line.txt", "type n\nfly away\n");
    EXPECT_EQ(run("--headless --script bad_line.txt --shot never.png"), 2);
    EXPECT_NE(err_.find("bad_line.txt:2: unknown command 'fly'"), std::string::npos) << err_;
    write_file(dir_ / "bad_key.txt", "# answers\n\ntype n Enterr\n");
    EXPECT_EQ(run("--headless --script bad_key.txt --shot never.png"), 2);
    EXPECT_NE(err_.find("bad_key.txt:3: unknown key name 'Enterr'"), std::string::npos) << err_;
    EXPECT_FALSE(fs::exists(dir_ / "never.png"));
}

TEST_F(ProgramTest, BadCommandLinesExitWithStatusTwo) {
    EXPECT_EQ(run("--headless --frobnicate"), 2);
    EXPECT_NE(err_.find("unknown option '--frobnicate'"), std::string::npos) << err_;
    EXPECT_NE(err_.find("usage: aerodrome"), std::string::npos) << err_;
    EXPECT_EQ(run("--headless --dir no_such_folder"), 2);
    EXPECT_NE(err_.find("no_such_folder does not exist"), std::string::npos) << err_;
    EXPECT_EQ(run("--headless --clock 25:00:00.00"), 2);
    EXPECT_EQ(run("--script x.txt"), 2);  // a headless option without --headless
    EXPECT_NE(err_.find("--script works only with --headless"), std::string::npos) << err_;
}

TEST_F(ProgramTest, DumpArtWritesSheetsAndStops) {
    ASSERT_EQ(run("--dir game --dump-art sheets"), 0) << err_;  // no window needed
    int sheets = 0;
    for (const auto& entry : fs::directory_iterator(dir_ / "sheets")) sheets += entry.path().extension() == ".png";
    EXPECT_GT(sheets, 0);
}

TEST_F(ProgramTest, AScriptThatEndsAtAPromptEndsTheProgramCleanly) {
    write_file(dir_ / "one_key.txt", "type y\n");
    EXPECT_EQ(run("--headless --dir game --script one_key.txt --dump end.json"), 0) << err_;
    const std::string dump = read_file(dir_ / "end.json");
    EXPECT_NE(dump.find("\"joystick_present\":1"), std::string::npos) << dump.substr(0, 200);
}

namespace {
// The number after "name": in a line of JSON, the first one (or the last one before `before`).
long number_in(const std::string& line, const std::string& name, const std::string& before = "") {
    const std::string key = "\"" + name + "\":";
    const size_t at = before.empty() ? line.find(key) : line.rfind(key, line.find("\"" + before + "\":"));
    return at == std::string::npos ? -99999 : std::stol(line.substr(at + key.size()));
}
}  // namespace

TEST_F(ProgramTest, KeysHeldForFramesActInExactlyThoseFrames) {
    // A new British pilot, the first mission, then Left held for frames 26 to 40.
    write_file(dir_ / "fly.txt",
               "type n 2 Enter\n"
               "text \"JONES\"\n"
               "type Enter Down Down Enter Enter Enter\n"
               "hold 26 40 Left\n"
               "at 45 quit\n");
    ASSERT_EQ(run("--headless --dir game --script fly.txt --trace trace.jsonl"), 0) << err_;
    std::istringstream trace(read_file(dir_ / "trace.jsonl"));
    std::vector<long> roll;
    std::string line;
    while (std::getline(trace, line)) {
        EXPECT_EQ(number_in(line, "frame_count"), static_cast<long>(roll.size() + 1));
        roll.push_back(number_in(line, "roll", "airspeed"));  // the player's, beside his airspeed
    }
    ASSERT_EQ(roll.size(), 45u);
    std::vector<int> banked;  // the frames whose roll differs from the frame before
    for (size_t f = 1; f < roll.size(); ++f) {
        if (roll[f] != roll[f - 1]) banked.push_back(static_cast<int>(f + 1));
    }
    ASSERT_EQ(banked.size(), 15u);
    EXPECT_EQ(banked.front(), 26);
    EXPECT_EQ(banked.back(), 40);
}
