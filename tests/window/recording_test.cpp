// A session played in the real program's window with real key events (xdotool through the X server) is
// recorded with the window front's own timer ticks, and the recording replays headless frame for frame.
// With AERO_KEEP_RECORDING=FILE set, the recording is kept there (scripts/make_recordings.sh makes
// tests/recordings/window_session.aerorec so).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "support/program_run.h"
#include "window/x_session.h"

namespace fs = std::filesystem;
using x_session::Session;
using x_session::wait_for;

namespace {

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// xdotool with these words, on the session's server.
void xdotool(const Session& x, const std::vector<std::string>& words) {
    std::vector<std::string> args{"xdotool"};
    args.insert(args.end(), words.begin(), words.end());
    const pid_t pid = x_session::spawn(args, {"DISPLAY=" + x.name()});
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
}

}  // namespace

TEST(WindowRecording, ASessionPlayedWithRealKeysReplaysFrameForFrame) {
    const fs::path dir = program_run::fresh_test_dir("window_recording");
    fs::copy(fs::path(AERO_SOURCE_DIR) / "game", dir / "game", fs::copy_options::recursive);
    Session x(1024, 768, true);
    ASSERT_TRUE(x.ok()) << "no virtual X server";
    const fs::path recording = dir / "session.aerorec";
    const pid_t program = x.start({AERODROME_BINARY, "--dir", (dir / "game").string(), "--record",
                                   recording.string(), "--keep-recordings", "0"},
                                  {"SDL_AUDIODRIVER=dummy", "XDG_CONFIG_HOME=" + (dir / "config").string()});
    ASSERT_TRUE(wait_for([&] { return x.keyboard_ready(); }, 10)) << "the window never had the keyboard";
    // No joystick, EGA; the title's eight seconds; the British side, the name, FLY MISSION, the options and
    // On Patrol; a bank to the left held, three rounds, F10 and Y; then Esc and Y at the main menu.
    x.keys("n");
    x.keys("2");
    pause(9.5);
    x.keys("Return");
    pause(0.5);
    xdotool(x, {"type", "--delay", "100", "WINDOW"});
    x.keys("Return");
    pause(0.5);
    for (const char* key : {"Down", "Down", "Return", "Return", "Return"}) {
        x.keys(key);
        pause(0.3);
    }
    pause(1);
    xdotool(x, {"keydown", "Left"});
    pause(1.5);
    xdotool(x, {"keyup", "Left"});
    for (int round = 0; round < 3; ++round) {
        x.keys("space");
        pause(0.2);
    }
    pause(0.5);
    x.keys("F10");
    pause(0.5);
    x.keys("y");
    pause(1);
    x.keys("Escape");
    pause(0.5);
    x.keys("y");
    ASSERT_TRUE(wait_for([&] { return waitpid(program, nullptr, WNOHANG) == program; }, 10))
        << "the program did not leave by its exit question";
    EXPECT_NE(program_run::read_file(dir / "game" / "PILOTS.LST").find("WINDOW"), std::string::npos);

    program_run::Launch verify;
    verify.args = "--replay " + recording.string() + " --verify --dir " + (dir / "game").string();
    verify.stdout_too = true;
    std::string said;
    ASSERT_EQ(program_run::launch(dir, verify, said), 0) << said;
    const size_t all = said.find(": all ");
    ASSERT_NE(all, std::string::npos) << said;
    EXPECT_GE(std::stoi(said.substr(all + 6)), 20) << said;  // about four seconds of flight at ten a second

    if (const char* keep = std::getenv("AERO_KEEP_RECORDING"))
        fs::copy_file(recording, keep, fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
}
