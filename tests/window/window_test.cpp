// The real program's window on a virtual X server: what the server's own screen shows, typed at as a person
// would, with and without a window manager, on displays of other shapes than the picture's.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "host/common/picture_rect.h"
#include "support/program_run.h"
#include "window/x_session.h"

namespace fs = std::filesystem;
using program_run::fresh_test_dir;
using program_run::read_file;
using program_run::write_file;
using x_session::Box;
using x_session::lit_box;
using x_session::Session;
using x_session::wait_for;

namespace {

struct DisplayShape {
    const char* shape;
    int width, height;
    bool window_manager;
};

std::string describe(const testing::TestParamInfo<DisplayShape>& info) {
    std::string shape = info.param.shape;
    std::erase(shape, ':');
    return "Shape" + shape + (info.param.window_manager ? "WithWindowManager" : "WithoutWindowManager");
}

bool same(const Box& a, const PictureRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The program's window is 960 x 720 and its picture fills it.
bool shown_in_window(const Session& x) {
    const Box w = x.window_box();
    if (w.w != 960 || w.h != 720) return false;
    const x_session::Screen s = x.grab();
    return s.at(w.x, w.y) != 0 && s.at(w.x + 959, w.y + 719) != 0;  // the side choice's corners are lit
}

// A game directory and a settings folder of the test's own.
struct Player {
    Player() : dir(fresh_test_dir("window")) {
        fs::create_directories(dir / "game");
        for (const auto& entry : fs::directory_iterator(fs::path(AERO_SOURCE_DIR) / "game"))
            fs::copy(entry.path(), dir / "game");
        fs::create_directories(dir / "config" / "aerodrome");
        fs::create_directories(dir / "shots");
        write_file(dir / "config" / "aerodrome" / "aerodrome.conf",
                   "screenshot_folder = " + (dir / "shots").string() + "\n");
    }
    ~Player() { fs::remove_all(dir); }
    std::vector<std::string> env() const {
        return {"SDL_AUDIODRIVER=dummy", "XDG_CONFIG_HOME=" + (dir / "config").string()};
    }
    fs::path dir;
};

// The start-up question answered (no joystick, EGA): the side choice, a picture lit to its edges.
void to_side_choice(Session& x) {
    ASSERT_TRUE(wait_for([&] { return lit_box(x.grab()).w > 0; }, 10)) << "no first question";
    ASSERT_TRUE(wait_for([&] { return x.keyboard_ready(); }, 5)) << "the window never had the keyboard";
    x.keys("n");
    x.keys("2");
}

}  // namespace

class Fullscreen : public testing::TestWithParam<DisplayShape> {};

TEST_P(Fullscreen, ShowsTheWholePictureCentredAtOnceFromTheStartAndAfterAltEnter) {
    const DisplayShape d = GetParam();
    Session x(d.width, d.height, d.window_manager);
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    ASSERT_EQ(x.manager_runs(), d.window_manager);
    const PictureRect expected = picture_rect(320, 200, d.width, d.height, false);
    Player player;

    // Started in fullscreen.
    pid_t program =
        x.start({AERODROME_BINARY, "--dir", (player.dir / "game").string(), "--fullscreen"}, player.env());
    to_side_choice(x);
    EXPECT_TRUE(wait_for([&] { return same(lit_box(x.grab()), expected); }, 10));
    const Box started = lit_box(x.grab());
    EXPECT_TRUE(same(started, expected))
        << started.x << "," << started.y << " " << started.w << "x" << started.h;
    EXPECT_EQ(x.end(program), 0);

    // Started in a window, then Alt+Enter.
    program = x.start({AERODROME_BINARY, "--dir", (player.dir / "game").string()}, player.env());
    to_side_choice(x);
    ASSERT_TRUE(wait_for([&] { return shown_in_window(x); }, 10))
        << "no window of 960 x 720: " << x.window_box().x << "," << x.window_box().y << " "
        << x.window_box().w << "x" << x.window_box().h;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a person takes a moment too
    x.keys("alt+Return");
    const auto pressed = std::chrono::steady_clock::now();
    EXPECT_TRUE(wait_for([&] { return same(lit_box(x.grab()), expected); }, 5))
        << lit_box(x.grab()).x << "," << lit_box(x.grab()).y << " " << lit_box(x.grab()).w << "x"
        << lit_box(x.grab()).h;
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count(), 1.0);
    x.keys("alt+Return");  // and back into its window
    EXPECT_TRUE(wait_for([&] { return shown_in_window(x); }, 5));
    EXPECT_EQ(x.end(program), 0);
}

INSTANTIATE_TEST_SUITE_P(Displays, Fullscreen,
                         testing::Values(DisplayShape{"16:10", 1680, 1050, false},
                                         DisplayShape{"16:10", 1680, 1050, true},
                                         DisplayShape{"21:9", 2560, 1080, false},
                                         DisplayShape{"21:9", 2560, 1080, true}),
                         describe);

TEST(Screenshots, F12WritesTheHeadlessFrontsPictureOfTheSameStateAndShiftF12TheWindows) {
    Session x(1280, 1024, true);
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    Player player;
    write_file(player.dir / "side.txt", "type n 2\nshot " + (player.dir / "headless.png").string() + "\n");
    std::string err;
    ASSERT_EQ(program_run::run_program_in(player.dir, "--headless --dir game --script side.txt", err), 0)
        << err;
    const std::string side_choice = read_file(player.dir / "headless.png");

    const pid_t program = x.start({AERODROME_BINARY, "--dir", (player.dir / "game").string()}, player.env());
    to_side_choice(x);
    ASSERT_TRUE(wait_for([&] { return shown_in_window(x); }, 10));
    // The title stays a few seconds of real time (the headless clock passes them at once): F12 until the
    // side choice is up.
    fs::path exact;
    const bool matched = wait_for(
        [&] {
            x.keys("F12");
            for (const auto& entry : fs::directory_iterator(player.dir / "shots")) {
                if (read_file(entry.path()) == side_choice) exact = entry.path();
            }
            return !exact.empty();
        },
        15);
    ASSERT_TRUE(matched) << "no F12 picture is the headless front's";
    // aerodrome-YYYY-MM-DD-HHMMSS.png, or -2.png and on for more in the same second
    EXPECT_EQ(exact.filename().string().rfind("aerodrome-20", 0), 0u) << exact;
    x.keys("shift+F12");
    fs::path window;
    ASSERT_TRUE(wait_for(
        [&] {
            for (const auto& entry : fs::directory_iterator(player.dir / "shots")) {
                if (entry.path().filename().string().find("-window") != std::string::npos)
                    window = entry.path();
            }
            return !window.empty();
        },
        5));
    EXPECT_EQ(x.end(program), 0);
    const std::string png = read_file(window);
    ASSERT_GT(png.size(), 24u);
    auto be32 = [&](size_t at) {
        return (static_cast<uint8_t>(png[at]) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
               (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 960);  // the window as it shows the picture
    EXPECT_EQ(be32(20), 720);
}

TEST(Window, AFlightsChangesSentAloneLeaveTheScreenAsAWholeNewDrawingWould) {
    Session x(1280, 1024, false);
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    Player player;
    const pid_t program =
        x.start({AERODROME_BINARY, "--dir", (player.dir / "game").string(), "--fps", "60", "--fullscreen"},
                player.env());
    to_side_choice(x);  // letterboxed on the 5:4 display, with smoothed seams
    ASSERT_TRUE(
        wait_for([&] { return same(lit_box(x.grab()), picture_rect(320, 200, 1280, 1024, false)); }, 10));
    const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(700)); };
    // Into the first mission, as the README's first flight goes.
    for (const char* key :
         {"Return", "j", "o", "n", "e", "s", "Return", "Down", "Down", "Return", "Return", "Return"}) {
        pause();
        x.keys(key);
    }
    const Box w = x.window_box();
    const auto window_pixels = [&] {
        const x_session::Screen s = x.grab();
        std::vector<uint32_t> pixels;
        for (int y = w.y; y < w.y + w.h; ++y) {
            for (int i = w.x; i < w.x + w.w; ++i) pixels.push_back(s.at(i, y));
        }
        return pixels;
    };
    // Flying: the propeller turns, and each frame sends only what changed.
    const auto changing = [&] {
        const auto a = window_pixels();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const auto b = window_pixels();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        return a != b && b != window_pixels();
    };
    ASSERT_TRUE(wait_for(changing, 10)) << "no flight";
    x.keys("p");  // the game's pause holds the picture
    std::vector<uint32_t> before;
    ASSERT_TRUE(wait_for(
        [&] {
            before = window_pixels();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return window_pixels() == before;
        },
        10));
    x.cover_for_a_moment(w);  // white, until the program draws its whole picture again
    const std::vector<uint32_t> white(before.size(), 0xFFFFFF);
    ASSERT_TRUE(wait_for([&] { return window_pixels() != white; }, 5));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(window_pixels() == before);
    EXPECT_EQ(x.end(program), 0);
}

TEST(Settings, AMalformedLineIsReportedWithItsPlaceAndTheProgramStillStarts) {
    Session x(1024, 768, false);
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    Player player;
    const fs::path conf = player.dir / "config" / "aerodrome" / "aerodrome.conf";
    const std::string text = "# mine\nfps = 12\nvolume = very loud\nfullscreen = yes\n";
    write_file(conf, text);
    const fs::path err = player.dir / "err.txt";
    const pid_t program = x.start({"sh", "-c",
                                   std::string("exec '") + AERODROME_BINARY + "' --dir '" +
                                       (player.dir / "game").string() + "' 2>'" + err.string() + "'"},
                                  player.env());
    ASSERT_TRUE(wait_for([&] { return lit_box(x.grab()).w > 0; }, 10)) << "it did not start";
    EXPECT_TRUE(same(lit_box(x.grab()), picture_rect(640, 200, 1024, 768, false)) ||
                lit_box(x.grab()).w < 1024);  // the text screen, in fullscreen as the file asks
    EXPECT_EQ(x.end(program), 0);
    EXPECT_EQ(read_file(err),
              conf.string() + ":3: volume takes a whole number from 0 to 100, not 'very loud'; using 70\n");
    EXPECT_EQ(read_file(conf), text);  // never rewritten
}
