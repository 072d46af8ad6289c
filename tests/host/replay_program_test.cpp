// The real program records a scripted session headless, and replays, verifies and films the recording:
// the replay gives the run's own outputs, never touches the player's files, and a recording that was
// edited, cut off or made by another format is answered with the reason and its exit status.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "host/common/recording_reader.h"
#include "host/common/recording_writer.h"
#include "shell/game_dump.h"
#include "shell/state_hash.h"
#include "support/fake_host.h"
#include "support/program_run.h"
#include "support/recording_events.h"

namespace fs = std::filesystem;
using program_run::read_file;
using program_run::write_file;
using recording::Event;
using recording::EventKind;

namespace {

// A pilot enlisted with the joystick answered Y, a mission flown with the stick, the button and the fire
// key, quit with F10 at frame 50, then the exit.
constexpr char kSession[] =
    "stick 0 0\n"
    "type y 2 Enter\n"
    "text \"JONES\"\n"
    "type Enter Down Down Enter Enter Enter\n"
    "at 5 stick 60 0\n"
    "at 12 stick 0 -60\n"
    "at 18 button 1 down\n"
    "at 22 button 1 up\n"
    "at 26 stick 0 0\n"
    "hold 30 34 Space\n"
    "wait 50\n"
    "type F10 z y\n"
    "type Esc y\n";

// The place of a field in the trace, by its name.
size_t trace_place(const std::string& name) {
    FakeHost host;
    Pc pc(host);
    Game game(pc);
    TraceFields fields;
    dump_frame_trace(game, fields);
    for (size_t i = 0; i < fields.fields.size(); ++i) {
        if (fields.fields[i].name == name) return i;
    }
    ADD_FAILURE() << "no field " << name;
    return 0;
}

class ReplayProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = program_run::fresh_test_dir("aero_replay");
        fresh_game("live");
        write_file(dir_ / "session.txt", kSession);
        ASSERT_EQ(
            run("--headless --dir live --script session.txt --record session.aerorec --trace live.jsonl "
                "--dump live.json --shot live.png"),
            0)
            << err_;
    }
    void TearDown() override {
        if (old_tmpdir_)
            setenv("TMPDIR", old_tmpdir_->c_str(), 1);
        else
            unsetenv("TMPDIR");
        fs::remove_all(dir_);
    }

    void fresh_game(const std::string& name) {
        fs::remove_all(dir_ / name);
        fs::copy(fs::path(AERO_SOURCE_DIR) / "game", dir_ / name, fs::copy_options::recursive);
    }
    int run(const std::string& args) { return program_run::run_program_in(dir_, args, err_); }

    // The recording again with its events changed by `edit` (false drops one), as an editor that knows the
    // format would write it, check sums and all.
    void rewrite(const std::string& to, const std::function<bool(Event&)>& edit, bool end = true) {
        std::string error;
        const auto r = Recording::load(dir_ / "session.aerorec", error);
        ASSERT_TRUE(r) << error;
        RecordingWriter w;
        ASSERT_TRUE(w.start(dir_ / to, r->header(), error)) << error;
        auto cursor = r->events();
        Event e;
        uint64_t frames = 0;
        while (cursor.next(e)) {
            if (!edit(e)) continue;
            write_event(w, e);
            if (e.kind == EventKind::kFrame) ++frames;
        }
        if (end) {
            ASSERT_TRUE(w.finish({r->end().calls, frames}, error)) << error;
        } else {
            w.flush();
        }
    }

    fs::path dir_;
    std::string err_;
    std::optional<std::string> old_tmpdir_ =
        std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;
};

}  // namespace

TEST_F(ReplayProgram, TheReplayGivesTheRunsOwnOutputsAndLeavesThePlayersFilesAlone) {
    fresh_game("replay");
    const std::string roster_before = read_file(dir_ / "replay" / "PILOTS.LST");
    fs::create_directories(dir_ / "tmp");
    setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);  // where the replay makes its copy of the files
    ASSERT_EQ(run("--headless --dir replay --replay session.aerorec --trace replay.jsonl --dump replay.json "
                  "--shot replay.png"),
              0)
        << err_;
    for (const char* out : {".jsonl", ".json", ".png"}) {
        const std::string live = read_file(dir_ / (std::string("live") + out));
        EXPECT_FALSE(live.empty()) << out;
        EXPECT_EQ(live, read_file(dir_ / (std::string("replay") + out))) << out;
    }
    // The live run enlisted JONES into its roster; the replay did too, but only in its own copy.
    EXPECT_NE(read_file(dir_ / "live" / "PILOTS.LST").find("JONES"), std::string::npos);
    EXPECT_EQ(read_file(dir_ / "replay" / "PILOTS.LST"), roster_before);
    EXPECT_TRUE(fs::is_empty(dir_ / "tmp")) << "the replay's copy was left behind";

    ASSERT_EQ(run("--replay session.aerorec --verify --dir replay"), 0) << err_;
    EXPECT_EQ(err_, "");
    EXPECT_EQ(read_file(dir_ / "replay" / "PILOTS.LST"), roster_before);
}

TEST_F(ReplayProgram, VerifyNamesTheFirstDifferingFrameAndTheFieldThatDiffers) {
    fresh_game("replay");
    // The hash of frame 10 as it would be with frame_count 3 higher: that field alone explains it.
    const uint64_t three_more = StateHash::weight(trace_place("frame_count")) * 3;
    uint64_t frame = 0;
    rewrite("one_field.aerorec", [&](Event& e) {
        if (e.kind == EventKind::kFrame && ++frame == 10) e.hash += three_more;
        return true;
    });
    EXPECT_EQ(run("--headless --dir replay --replay one_field.aerorec --verify"), 1);
    EXPECT_NE(err_.find("one_field.aerorec: mission frame 10 differs from the recording; its first differing "
                        "field is frame_count: 10 in this replay, 13 in the recording"),
              std::string::npos)
        << err_;

    frame = 0;
    rewrite("many_fields.aerorec", [&](Event& e) {
        if (e.kind == EventKind::kFrame && ++frame == 20) e.hash ^= 0x5555;
        return true;
    });
    EXPECT_EQ(run("--headless --dir replay --replay many_fields.aerorec --verify"), 1);
    EXPECT_NE(
        err_.find("mission frame 20 differs from the recording; more than one field of its trace differs"),
        std::string::npos)
        << err_;
    EXPECT_NE(err_.find("the fields this replay changed in that frame begin with frame_count 19 -> 20"),
              std::string::npos)
        << err_;
    // A replay to watch says so once and plays on.
    EXPECT_EQ(run("--headless --dir replay --replay many_fields.aerorec"), 0);
    EXPECT_NE(err_.find("mission frame 20 differs from the recording; the replay goes on"), std::string::npos)
        << err_;
}

TEST_F(ReplayProgram, AReplayThatCannotFollowItsRecordingSaysWhere) {
    fresh_game("replay");
    // A clock reading of mission frame 40 left out.
    uint64_t frames = 0;
    bool dropped = false;
    rewrite("no_clock.aerorec", [&](Event& e) {
        if (e.kind == EventKind::kFrame) ++frames;
        const bool clock = e.kind == EventKind::kClock || e.kind == EventKind::kClockAgain;
        if (!clock || frames != 39 || dropped) return true;
        dropped = true;
        return false;
    });
    EXPECT_EQ(run("--headless --dir replay --replay no_clock.aerorec --verify"), 1);
    EXPECT_NE(err_.find("the replay no longer follows the recording after mission frame"), std::string::npos)
        << err_;
    EXPECT_NE(err_.find("the program read the clock where the recording has no reading"), std::string::npos)
        << err_;
}

TEST_F(ReplayProgram, ACutOffRecordingReplaysAsFarAsItGoesAndExitsWithTwo) {
    fresh_game("replay");
    uint64_t frames = 0;
    rewrite(
        "cut.aerorec", [&](Event& e) { return frames < 30 && (e.kind != EventKind::kFrame || ++frames); },
        false);
    // The writer's buffer was flushed once at the end: the events up to frame 30 and no end block, as a
    // program killed at that point leaves it.
    EXPECT_EQ(run("--headless --dir replay --replay cut.aerorec --verify"), 2);
    EXPECT_NE(err_.find("the recording is cut off"), std::string::npos) << err_;
    EXPECT_NE(err_.find("after mission frame 30"), std::string::npos) << err_;
}

TEST_F(ReplayProgram, ARecordingOfAProgramKilledMidwayReplaysUpToItsLastWholeBlock) {
    fresh_game("killed");
    // A long session (a hundred patrols of 300 frames, each quit with F10), killed once the recorder has
    // appended a few blocks of its events.
    std::string script = "type n 2 Enter\ntext \"KILLED\"\ntype Enter\n";
    for (int frame = 300; frame <= 30'000; frame += 300)
        script += "type Down Down Enter Enter Enter\nwait " + std::to_string(frame) + "\ntype F10 z y\n";
    write_file(dir_ / "long.txt", script);
    program_run::Launch killed;
    killed.args = "--headless --dir killed --script long.txt --record killed.aerorec";
    killed.while_running = [&](pid_t program) {
        std::error_code ec;
        if (fs::file_size(dir_ / "killed.aerorec", ec) >= 24 * 1024 && !ec) ::kill(program, SIGKILL);
    };
    ASSERT_EQ(program_run::launch(dir_, killed, err_), -1) << "the program ended before it was killed";

    fresh_game("replay");
    EXPECT_EQ(run("--dir replay --replay killed.aerorec --verify"), 2);
    EXPECT_NE(err_.find("killed.aerorec: the recording is cut off (its program was stopped before it ended): "
                        "replayed up to its last event, after mission frame "),
              std::string::npos)
        << err_;
    const size_t after = err_.find("after mission frame ");
    ASSERT_NE(after, std::string::npos);
    EXPECT_GT(std::stoi(err_.substr(after + 20)), 300) << err_;  // the patrols up to there replayed alike
}

TEST_F(ReplayProgram, BadRecordingsAndBadOptionsAreRefusedBeforeAnythingRuns) {
    write_file(dir_ / "not.aerorec", "hello");
    std::string other = read_file(dir_ / "session.aerorec");
    other[8] = 2;
    write_file(dir_ / "v2.aerorec", other);
    std::string damaged = read_file(dir_ / "session.aerorec");
    damaged[damaged.size() / 2] ^= 0x10;
    write_file(dir_ / "damaged.aerorec", damaged);
    struct Case {
        std::string args, message;
    };
    const std::vector<Case> cases = {
        {"--replay not.aerorec --verify", "not.aerorec: not a recording of this game"},
        {"--replay v2.aerorec --verify",
         "v2.aerorec: a recording in format version 2; this build reads version 1"},
        {"--replay damaged.aerorec --verify", "damaged.aerorec: the recording is damaged at byte"},
        {"--replay missing.aerorec --headless",
         "missing.aerorec: cannot read it (No such file or directory)"},
        {"--replay . --headless", ": cannot read it (it is a folder)"},
        {"--verify --headless", "--verify needs --replay FILE"},
        {"--replay session.aerorec --headless --script session.txt", "not from --script"},
        {"--replay session.aerorec --headless --clock 10:00:00.00", "--clock cannot change it"},
        {"--replay session.aerorec --record again.aerorec", "--record cannot record a replay"},
        {"--headless --film f.avi", "--film writes .mp4, .webm, .gif or .png (animated) files, not 'f.avi'"},
        {"--headless --film-scale 3", "--film-scale goes with --film"},
        {"--headless --film f.gif --film-scale 9", "--film-scale takes a whole number from 1 to 8"},
        {"--film f.gif", "--film works only with --headless"},
        {"--headless --record no/such/folder/r.aerorec", "cannot write the recording"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), 2) << c.args << ": " << err_;
        EXPECT_NE(err_.find(c.message), std::string::npos) << c.args << ": " << err_;
    }
}

TEST_F(ReplayProgram, AFullDiskStopsTheRecordingButNotTheGame) {
    fresh_game("full");
    EXPECT_EQ(run("--headless --dir full --script session.txt --record /dev/full"), 1);
    EXPECT_NE(
        err_.find("/dev/full: cannot write the recording: No space left on device; the game goes on without "
                  "recording"),
        std::string::npos)
        << err_;
    EXPECT_NE(read_file(dir_ / "full" / "PILOTS.LST").find("JONES"), std::string::npos);  // it played on
}

TEST_F(ReplayProgram, AFilmOfTheReplayHasTheScreenEnlargedAndTheSound) {
    const std::string no_ffmpeg =
        "cd '" + dir_.string() +
        "' && PATH=/nonexistent '" AERODROME_BINARY
        "' --headless --dir live --replay session.aerorec --film f.mp4 2>no_ffmpeg.txt";
    EXPECT_EQ(WEXITSTATUS(std::system(no_ffmpeg.c_str())), 2);
    EXPECT_NE(read_file(dir_ / "no_ffmpeg.txt").find("--film needs ffmpeg, which is not on the PATH"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "f.mp4"));
    if (std::system("command -v ffprobe >/dev/null") != 0) GTEST_SKIP() << "no ffmpeg here";

    struct Case {
        const char *file, *scale, *streams;
    };
    // The run lasts about 19 s of its clock (the title's 8 s, the questions, 50 frames of flight).
    for (const Case c :
         {Case{"f.mp4", "2", "video,640,400\naudio\n"}, Case{"f.gif", "1", "video,320,200\n"}}) {
        fresh_game("replay");
        ASSERT_EQ(run(std::string("--headless --dir replay --replay session.aerorec --film ") + c.file +
                      " --film-scale " + c.scale),
                  0)
            << err_;
        const std::string probe = "cd '" + dir_.string() + "' && ffprobe -v error -show_entries " +
                                  "stream=codec_type,width,height:format=duration -of csv=p=0 " + c.file +
                                  " >probe.txt";
        ASSERT_EQ(std::system(probe.c_str()), 0) << c.file;
        const std::string said = read_file(dir_ / "probe.txt");
        EXPECT_EQ(said.substr(0, said.rfind('\n', said.size() - 2) + 1), c.streams) << said;
        const double seconds = std::stod(said.substr(said.rfind('\n', said.size() - 2) + 1));
        EXPECT_GT(seconds, 15.0) << said;
        EXPECT_LT(seconds, 25.0) << said;
    }
}

TEST_F(ReplayProgram, TheWindowFrontRecordsEachSessionOfItsOwnAndKeepsTheLastFew) {
    fresh_game("window");
    const std::string window = "cd '" + dir_.string() +
                               "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout --preserve-status "
                               "-s TERM 0.5 '" AERODROME_BINARY
                               "' --dir window --keep-recordings 2 2>>window.txt";
    for (int session = 0; session < 3; ++session) {
        const int status = std::system(window.c_str());
        if (read_file(dir_ / "window.txt").find("no window front") != std::string::npos) GTEST_SKIP();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_file(dir_ / "window.txt");
    }
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir_ / "window" / "recordings"))
        kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 2u);
    // Each holds the start-up question's wait with the window's own ticks, and replays to its end.
    for (const fs::path& file : kept) {
        EXPECT_EQ(run("--replay " + file.string() + " --verify --dir live"), 0) << err_;
    }
}
