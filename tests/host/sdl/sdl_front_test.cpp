// The window front on SDL's dummy drivers: the tick thread and the audio callback run beside the program.
#include "host/sdl/sdl_front.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "career/roster.h"
#include "game/game.h"
#include "platform/sound.h"

namespace {

struct SdlRig {
    static std::unique_ptr<SdlFront> open(Options options) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        auto front = SdlFront::create(options, error);
        EXPECT_TRUE(front) << error;
        return front;
    }
    explicit SdlRig(Options options = {}) : front(open(options)), pc(*front), game(pc) {
        front->attach(game);
    }
    ~SdlRig() { front->finish(game); }

    std::unique_ptr<SdlFront> front;
    Pc pc;
    Game game;
};

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST(SdlFront, TheCrashNoiseLastsItsOneAndAHalfSecondsWhileTheTickPlaysTheDrone) {
    SdlRig rig;
    ASSERT_TRUE(rig.front);
    install_tick_hook(rig.game);  // the tick thread now plays the drone and cuts the rattle
    rig.game.platform.fire_pressed = 1;
    const auto start = std::chrono::steady_clock::now();
    noise_burst(rig.game);
    const double burst = seconds_since(start);
    EXPECT_GE(burst, 1.49);
    EXPECT_LT(burst, 3.0);
    EXPECT_EQ(rig.game.platform.engine_sound_on, 0);
}

TEST(SdlFront, MissionFramesAreHeldToTheChosenPaceAndMenusAreNot) {
    Options options;
    options.fps = 20;
    SdlRig rig(options);
    ASSERT_TRUE(rig.front);
    rig.game.shell.in_mission = 1;
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 10; ++frame) {
        rig.pc.video.cga[0] = static_cast<uint8_t>(frame);  // a new picture each time
        rig.pc.notify_frame_presented();
    }
    EXPECT_GE(seconds_since(start), 0.45);  // ten frames at 20 a second, the first at once
    rig.game.shell.in_mission = 0;
    start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 10; ++frame) {
        rig.pc.video.cga[0] = static_cast<uint8_t>(frame + 10);
        rig.pc.notify_frame_presented();
    }
    EXPECT_LT(seconds_since(start), 0.45);
}

TEST(SdlFront, AClosedWindowStopsTheNextWait) {
    SdlRig rig;
    ASSERT_TRUE(rig.front);
    install_tick_hook(rig.game);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_THROW(for (;;) rig.pc.dos_direct_console_input(), PcPowerOff);
    EXPECT_TRUE(rig.pc.close_requested());
}

TEST(SdlFront, ThePaceKeepsItsStepAndALateFrameIsNotHeldAgain) {
    constexpr uint64_t kMs = 1'000'000, kPeriod = 100 * kMs;
    struct Case {
        uint64_t previous, now, expected;
    };
    const Case cases[] = {
        {1000 * kMs, 1001 * kMs, 1100 * kMs},  // a quick frame waits for its step
        {1000 * kMs, 1099 * kMs, 1100 * kMs},
        {1000 * kMs, 1130 * kMs, 1100 * kMs},  // 30 ms late: shown at once, the next step unchanged
        {1000 * kMs, 1250 * kMs, 1350 * kMs},  // after a long gap the pace starts again
        {0, 1000 * kMs, 1100 * kMs},           // the first frame
    };
    for (const Case& c : cases) {
        EXPECT_EQ(next_frame_deadline(c.previous, c.now, kPeriod), c.expected) << c.now / kMs;
    }
}

namespace {
void push_key(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}
}  // namespace

TEST(SdlFront, KeysReachTheBiosBufferAndAltEnterIsTheWindowsOwn) {
    SdlRig rig;
    ASSERT_TRUE(rig.front);
    push_key(SDL_KEYDOWN, SDL_SCANCODE_Q);
    push_key(SDL_KEYUP, SDL_SCANCODE_Q);
    push_key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    push_key(SDL_KEYUP, SDL_SCANCODE_LEFT);
    push_key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
    push_key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT);
    EXPECT_EQ(rig.pc.dos_direct_console_input(), 'q');
    EXPECT_EQ(rig.pc.dos_direct_console_input(), 0);  // an extended key: 0, then its scan code
    EXPECT_EQ(rig.pc.dos_direct_console_input(), 0x4B);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(rig.pc.dos_direct_console_input(), 0);  // Alt+Enter typed nothing
    EXPECT_TRUE(rig.pc.keyboard.empty());
}

namespace {
// The one window open (window ids count up across the tests of this program).
SDL_Window* open_window() {
    for (Uint32 id = 1; id < 256; ++id) {
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    }
    return nullptr;
}
}  // namespace

TEST(SdlFront, TheTitleNamesAFileTheGameCannotReadWhileItLasts) {
    SdlRig rig;
    ASSERT_TRUE(rig.front);
    const auto folder =
        std::filesystem::temp_directory_path() / ("aero_sdl_title_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    rig.pc.files.directory = folder;
    SDL_Window* window = open_window();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Aerodrome");
    EXPECT_EQ(load_roster(rig.game), 1);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Aerodrome: PILOTS.LST cannot be read");
    std::ofstream(folder / "PILOTS.LST").close();
    EXPECT_EQ(load_roster(rig.game), 0);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Aerodrome");
    std::filesystem::remove_all(folder);
}
