// The real program, run headless with scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "png_decoder.h"
#include "support/program_run.h"

namespace fs = std::filesystem;
using program_run::read_file;
using program_run::write_file;

namespace {

// Gives each test its own folder with a copy of the shipped game files, and runs the program
// there. Relative names in arguments and scripts therefore resolve inside that folder, and nothing
// a test writes reaches the source tree.
class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = program_run::fresh_test_dir("aerodrome_host");
        fs::create_directories(dir_ / "game");
        const fs::path shipped = fs::path(AERO_SOURCE_DIR) / "game";
        // Without a shipped folder the game folder stays empty, where iterating over a missing one
        // would throw.
        if (fs::is_directory(shipped)) {
            for (const auto& entry : fs::directory_iterator(shipped)) fs::copy(entry.path(), dir_ / "game");
        }
    }
    // Symbolic links are removed themselves and not followed, so the looped links one test makes
    // are no obstacle here.
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the program with the arguments; the exit status, with stderr in `err_`.
    int run(const std::string& args) { return program_run::run_program_in(dir_, args, err_); }

    fs::path dir_;
    // Belongs to the latest run, so a check on it must come before the next call of run.
    std::string err_;
};

}  // namespace

TEST_F(ProgramTest, AnsweringTheStartUpQuestionsGivesTheSameScreenEveryTime) {
    write_file(dir_ / "answers.txt",
               "type n\n"
               "shot adapter.png   # the display question\n"
               "type 2\n"
               "shot after.png\n");
    // Each run plays on its own copy of the game folder, so whatever the first run changes there
    // cannot influence the second.
    for (const char* run_name : {"one", "two"}) {
        fs::create_directories(dir_ / run_name);
        fs::copy(dir_ / "game", dir_ / run_name / "game", fs::copy_options::recursive);
        const std::string out = std::string(run_name) + "/";
        ASSERT_EQ(run("--headless --dir " + out + "game --script answers.txt --shot " + out +
                      "end.png --dump " + out + "end.json"),
                  0)
            << err_;
        // The script names its pictures without a run's folder, so both runs write them to the
        // same place. They must be moved before the next run replaces them.
        fs::rename(dir_ / "adapter.png", dir_ / run_name / "adapter.png");
        fs::rename(dir_ / "after.png", dir_ / run_name / "after.png");
    }
    for (const char* file : {"adapter.png", "after.png", "end.png", "end.json"}) {
        // Two empty results would compare equal, so the first is also checked to hold something.
        const std::string one = read_file(dir_ / "one" / file), two = read_file(dir_ / "two" / file);
        EXPECT_FALSE(one.empty()) << file;
        EXPECT_EQ(one, two) << file;
    }
    std::string error;
    const std::string png = read_file(dir_ / "one" / "adapter.png");
    // The decoder takes a byte vector, while the file was read as a string.
    const RgbImage text_screen = decode_png(std::vector<uint8_t>(png.begin(), png.end()), error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(text_screen.width, 640);  // the question is on the text screen
    EXPECT_EQ(text_screen.height, 200);
    const std::string after = read_file(dir_ / "one" / "after.png");
    const RgbImage ega_screen = decode_png(std::vector<uint8_t>(after.begin(), after.end()), error);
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
    // The expected text includes the blank line between the message and the usage.
    EXPECT_NE(err_.find("no_such_folder does not exist\n\nusage: aerodrome"), std::string::npos) << err_;
    EXPECT_EQ(run("--headless --clock 25:00:00.00"), 2);
    EXPECT_EQ(run("--script x.txt"), 2);  // a headless option without --headless
    EXPECT_NE(err_.find("--script works only with --headless"), std::string::npos) << err_;
}

// Hostile paths and scripts at the front door: each is refused with a message and the usage status before
// anything runs, and nothing hangs.
TEST_F(ProgramTest, UnusablePathsAndScriptsAreRefusedWithStatusTwo) {
    // Each link names the other, so resolving either never arrives anywhere and the system gives
    // up with an error. The first link may be made before its target exists.
    fs::create_directory_symlink("loop_b", dir_ / "loop_a");
    fs::create_directory_symlink("loop_a", dir_ / "loop_b");
    fs::create_directory(dir_ / "scripts");
    // The comma operator creates the file first and then yields its path. The size is 16,777,217
    // bytes, one more than the limit allows.
    fs::resize_file((write_file(dir_ / "huge.txt", ""), dir_ / "huge.txt"), (16u << 20) + 1);  // sparse
    // Each added part is 201 characters with its slash, so the loop stops at 4 + 21 * 201 = 4225.
    // Single names stay under the usual limit of 255, which leaves the total length as the cause
    // of the refusal.
    std::string too_long = "game";
    while (too_long.size() <= 4096) too_long += "/" + std::string(200, 'a');
    struct Case {
        std::string args, message;
        bool usage = true;  // the usage text follows option mistakes; a script's own mistake stands alone
    };
    // /dev/zero never reaches an end, so its case returns only if reading stops at the limit.
    // huge.txt serves twice, as a file where a folder is needed and as a script that is too large.
    const Case cases[] = {
        {"--headless --dir loop_a", "loop_a cannot be used: Too many levels of symbolic links"},
        {"--headless --dir loop_a/game", "cannot be used: Too many levels of symbolic links"},
        {"--headless --dir " + too_long, "cannot be used: File name too long"},
        {"--headless --dir huge.txt", "huge.txt is not a directory"},
        {"--headless --dir game --script scripts", "scripts: cannot read it (it is a folder)", false},
        {"--headless --dir game --script /dev/zero", "/dev/zero: too large (more than 16 MiB)", false},
        {"--headless --dir game --script huge.txt", "huge.txt: too large (more than 16 MiB)", false},
    };
    for (const Case& c : cases) {
        // The arguments are cut to 80 characters because one case carries a path of more than
        // 4000.
        EXPECT_EQ(run(c.args + " --shot never.png"), 2) << c.args.substr(0, 80);
        EXPECT_NE(err_.find(c.message), std::string::npos) << err_.substr(0, 300);
        // Checked both ways: the usage text must be there for option mistakes and absent for
        // script mistakes.
        EXPECT_EQ(err_.find("usage: aerodrome") != std::string::npos, c.usage) << c.args.substr(0, 80);
    }
    EXPECT_FALSE(fs::exists(dir_ / "never.png"));
}

TEST_F(ProgramTest, RelativeNamesInAFolderThatWasRemovedAreRefused) {
    write_file(dir_ / "shots.txt", "type n\nshot relative.png\n");
    fs::create_directory(dir_ / "gone");
    // An absolute name, because the shell could not create a relative one from inside the removed
    // folder.
    const std::string err_file = (dir_ / "err.txt").string();
    // The shell enters the folder, removes it from under itself and then starts the program, which
    // inherits a current folder that no longer has a name.
    const auto run_in_removed_folder = [&](const std::string& args) {
        const std::string command = "cd '" + (dir_ / "gone").string() +
                                    "' && rmdir ../gone && '" AERODROME_BINARY "' " + args +
                                    " >/dev/null 2>'" + err_file + "'";
        const int status = std::system(command.c_str());
        // Makes the folder again so that the next call can enter it.
        if (!fs::exists(dir_ / "gone")) fs::create_directory(dir_ / "gone");
        // A program ended by a signal has no exit status. The -1 keeps that apart from the
        // expected 2.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run_in_removed_folder("--headless --script s.txt"), 2);
    EXPECT_NE(read_file(err_file).find(
                  "--script s.txt: the name is relative and the current folder cannot be found"),
              std::string::npos)
        << read_file(err_file);
    // The script's own name is absolute here, so it loads, and the refusal comes from the relative
    // picture name on its second line.
    EXPECT_EQ(run_in_removed_folder("--headless --script '" + (dir_ / "shots.txt").string() + "'"), 2);
    EXPECT_NE(read_file(err_file).find("shots.txt:2: relative.png: the name is relative"), std::string::npos)
        << read_file(err_file);
}

TEST_F(ProgramTest, AScriptMayComeThroughAPipe) {
    // A pipe has no size to ask for in advance and cannot be read twice. The doubled backslash
    // leaves \n for the shell's printf to turn into the line end.
    const std::string command = "cd '" + dir_.string() +
                                "' && printf 'type y\\n' | '" AERODROME_BINARY
                                "' --headless --dir game --script /dev/stdin --dump end.json 2>/dev/null";
    // The shell reports the status of the last command in a pipeline, which is the program's.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(read_file(dir_ / "end.json").find("\"joystick_present\":1"), std::string::npos);
}

TEST_F(ProgramTest, DumpArtWritesSheetsAndStops) {
    ASSERT_EQ(run("--dir game --dump-art sheets"), 0) << err_;  // no window needed
    int sheets = 0;
    // The comparison adds 1 for a PNG and 0 for anything else.
    for (const auto& entry : fs::directory_iterator(dir_ / "sheets"))
        sheets += entry.path().extension() == ".png";
    EXPECT_GT(sheets, 0);
}

TEST_F(ProgramTest, AScriptThatEndsAtAPromptEndsTheProgramCleanly) {
    // The y answers the first question with yes. The next prompt finds the script used up, which
    // ends the program with status 0 and still leaves the dump.
    write_file(dir_ / "one_key.txt", "type y\n");
    EXPECT_EQ(run("--headless --dir game --script one_key.txt --dump end.json"), 0) << err_;
    const std::string dump = read_file(dir_ / "end.json");
    EXPECT_NE(dump.find("\"joystick_present\":1"), std::string::npos) << dump.substr(0, 200);
}

namespace {
// The number after "name": in a line of JSON, the first one (or the last one before `before`).
long number_in(const std::string& line, const std::string& name, const std::string& before = "") {
    // The quotes and the colon are part of the search, so a longer name that merely contains this
    // one does not match.
    const std::string key = "\"" + name + "\":";
    // With `before` given, the search runs backwards from that name. If `before` is not in the
    // line, it starts from the line's end and finds the last match.
    const size_t at = before.empty() ? line.find(key) : line.rfind(key, line.find("\"" + before + "\":"));
    // A missing name gives -99999, which lies outside the values the tests expect. The conversion
    // stops at the first character that is not part of the number.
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
        // The size is read before this line's roll is added, so the first line must carry frame 1
        // and each later one the next number.
        EXPECT_EQ(number_in(line, "frame_count"), static_cast<long>(roll.size() + 1));
        roll.push_back(number_in(line, "roll", "airspeed"));  // the player's, beside his airspeed
    }
    // The frame in which the script quits is traced too.
    ASSERT_EQ(roll.size(), 45u);
    std::vector<int> banked;  // the frames whose roll differs from the frame before
    // Index f holds frame f + 1. A first change between roll[24] and roll[25] is therefore
    // recorded as frame 26.
    for (size_t f = 1; f < roll.size(); ++f) {
        if (roll[f] != roll[f - 1]) banked.push_back(static_cast<int>(f + 1));
    }
    // Frames 26 to 40 are 15 frames. As the list rises without duplicates, this count with the
    // right first and last entries leaves no room for a gap or a stray frame.
    ASSERT_EQ(banked.size(), 15u);
    EXPECT_EQ(banked.front(), 26);
    EXPECT_EQ(banked.back(), 40);
}

TEST_F(ProgramTest, AFlownMissionGivesTheSameOutputsEveryTime) {
    write_file(dir_ / "fly.txt",
               "type n 1 Enter\n"
               "text \"JONES\"\n"
               "type Enter Down Down Enter Enter Enter\n"
               "at 5 press Space\n"
               "hold 10 30 Right\n"
               "at 20 shot frame20.png\n"
               "at 60 quit\n");
    for (const char* run_name : {"one", "two"}) {
        fs::create_directories(dir_ / run_name);
        fs::copy(dir_ / "game", dir_ / run_name / "game", fs::copy_options::recursive);
        const std::string out = std::string(run_name) + "/";
        // A fixed clock gives both runs the same start, including the hundredths, which start-up
        // takes as its seed.
        ASSERT_EQ(run("--headless --clock 09:30:00.25 --dir " + out + "game --script fly.txt --trace " + out +
                      "trace.jsonl --wav " + out + "sound.wav --dump " + out + "end.json --shot " + out +
                      "end.png"),
                  0)
            << err_;
        // Moved for the same reason as in the start-up test: the second run writes the same name
        // again.
        fs::rename(dir_ / "frame20.png", dir_ / run_name / "frame20.png");
    }
    for (const char* file :
         {"trace.jsonl", "sound.wav", "end.json", "end.png", "frame20.png", "game/PILOTS.LST"}) {
        const std::string one = read_file(dir_ / "one" / file), two = read_file(dir_ / "two" / file);
        EXPECT_FALSE(one.empty()) << file;
        // Compared as a plain truth value, so a mismatch prints the file's name and not a whole
        // trace or sound file.
        EXPECT_TRUE(one == two) << file;
    }
}

namespace {
// Every key the flight loop reads, each held for a few frames (the bank and pitch keys in amounts that
// leave the aircraft about level), one after another.
struct HeldKey {
    const char* name;
    // The length of the hold, with its first and last frame both counted.
    int frames;
};
constexpr HeldKey kFlightKeys[] = {
    {"Left", 4},  {"Right", 2}, {"Up", 2},  {"Down", 4},    {"Home", 4},   {"PgDn", 2},   {"End", 4},
    {"PgUp", 2},  {"Kp4", 4},   {"Kp6", 2}, {"Kp8", 2},     {"Kp2", 4},    {"Kp7", 3},    {"Kp9", 3},
    {"Kp1", 3},   {"Kp3", 3},   {"Kp5", 3}, {"KpMinus", 3}, {"KpPlus", 3}, {"KpStar", 3}, {"8", 3},
    {"w", 3},     {"6", 3},     {"D", 3},   {"2", 3},       {"x", 3},      {"4", 3},      {"A", 3},
    {"Space", 3}, {"Enter", 3}, {"S", 3},   {"[", 3},       {"]", 3},      {"{", 3},      {"}", 3},
    {"-", 3},     {"+", 3},     {"=", 3},   {"F1", 3},      {"F2", 3},     {"F3", 3},     {"F4", 3},
    {"F5", 3},    {"F9", 3},    {"F10", 3}, {"P", 3},       {"Esc", 3},    {"z", 3},      {"Shift+Up", 3},
    {"Del", 3},
};

// A new British pilot flies Single Combat again and again: each mission holds every flight key in turn,
// answers the questions and the pause that F10, Esc and P bring with N, and is quit with F10 and Y.
std::string every_key_held_script(int missions, int& frames_per_mission) {
    // Steps run one after another, while events are tied to frame numbers. They are collected
    // apart because one pass over the keys produces both.
    std::ostringstream events, steps;
    steps << "type n 2 Enter\ntext \"JONES\"\ntype Enter Down Down Enter Enter Down Down Down Down Enter\n";
    // Runs on through all the missions and does not restart with each, as the script's frame
    // numbers do not either.
    int frame = 1;
    for (int m = 0; m < missions; ++m) {
        const int first = frame;
        for (const HeldKey& k : kFlightKeys) {
            // Both ends of a hold are included, hence the - 1. Left for 4 frames becomes "hold 1
            // 4", and Right follows with "hold 5 6".
            events << "hold " << frame << ' ' << frame + k.frames - 1 << ' ' << k.name << '\n';
            if (std::string(k.name) == "F10" || std::string(k.name) == "Esc" || std::string(k.name) == "P") {
                steps << "wait " << frame << "\ntype";
                // Each frame of the hold brings its question or pause again, so a key held for 3
                // frames needs three answers.
                for (int i = 0; i < k.frames; ++i) steps << " n";
                steps << '\n';
            }
            frame += k.frames;
        }
        // F10's question comes in the frame after it; that frame reads a key of no meaning first.
        events << "at " << frame << " press F10\nat " << frame + 1 << " press z\n";
        // Waits for the frame that reads z, so that z goes to the flight loop and y is left for
        // the question. In the first mission this is frame 152.
        steps << "wait " << frame + 1 << "\ntype y\n";
        // The pilot exists by now, so the way to the next mission is through the menus alone.
        // After the last mission nothing follows, and the script runs out at a prompt.
        if (m + 1 < missions) steps << "type Down Down Enter Enter Down Down Down Down Enter\n";
        frame += 2;
        frames_per_mission = frame - first;
    }
    return steps.str() + events.str();
}
}  // namespace

TEST_F(ProgramTest, EveryFlightKeyHeldForThousandsOfFramesRunsCleanly) {
    int frames_per_mission = 0;
    constexpr int kMissions = 20;
    // The call also fills in frames_per_mission, which the count of traced frames below depends
    // on.
    write_file(dir_ / "held.txt", every_key_held_script(kMissions, frames_per_mission));
    ASSERT_EQ(run("--headless --dir game --script held.txt --trace trace.jsonl"), 0) << err_;
    std::istringstream trace(read_file(dir_ / "trace.jsonl"));
    std::string line;
    int frames = 0;
    std::set<long> looks, zooms, sounds;
    while (std::getline(trace, line)) {
        ++frames;
        // Collects each value seen. A name missing from a line would add -99999 and fail the
        // comparison at the end.
        looks.insert(number_in(line, "look_direction"));
        zooms.insert(number_in(line, "chase_zoom"));
        sounds.insert(number_in(line, "sound_enabled"));
        const long threshold = number_in(line, "joystick_threshold"), throttle = number_in(line, "throttle");
        // Asserted for each frame, so the test stops at the first line out of range and does not
        // report thousands.
        ASSERT_TRUE(threshold >= 8 && threshold <= 128) << line.substr(0, 300);
        ASSERT_TRUE(throttle >= 0 && throttle <= 3850) << line.substr(0, 300);
    }
    // The quit frame of each mission ends in its question, before the trace's end of frame.
    EXPECT_EQ(frames, kMissions * (frames_per_mission - 1));
    // The holds take 150 frames and quitting takes 2, of which one is traced. That makes 151 a
    // mission and 3020 in all.
    EXPECT_GT(frames, 3000);
    // Equal sets mean that the held keys reached each of these values and no other.
    EXPECT_EQ(looks, (std::set<long>{0, 1, 2, 3}));
    EXPECT_EQ(zooms, (std::set<long>{0, 1, 2}));
    EXPECT_EQ(sounds, (std::set<long>{0, 255}));
}
