// The window front on SDL's dummy drivers: the ticks on the PC's clock, the audio callback beside the
// program.
#include "host/sdl/sdl_front.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "career/crash.h"
#include "career/roster.h"
#include "game/game.h"
#include "platform/sound.h"

namespace {

struct SdlRig {
    static std::unique_ptr<SdlFront> open(const Settings& settings, const Options& options) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        auto front = SdlFront::create(options, settings, error);
        EXPECT_TRUE(front) << error;
        return front;
    }
    explicit SdlRig(const Settings& settings = {}, const Options& options = {})
        : front(open(settings, options)), pc(*front), game(pc) {
        front->attach(game);
    }
    ~SdlRig() { front->finish(game); }

    // Empty keyboard reads until the program counts as waiting: the sound and the gamepads are set up.
    void wait_a_little() {
        for (int i = 0; i < SdlFront::kWaitsBeforeSleeping + 1; ++i) front->keyboard_empty(pc);
    }

    std::unique_ptr<SdlFront> front;
    Pc pc;
    Game game;
};

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void push_key(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

void tap(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    push_key(SDL_KEYDOWN, scancode, mod);
    push_key(SDL_KEYUP, scancode, mod);
}

void push_window_event(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

}  // namespace

TEST(SdlFront, TheCrashNoiseLastsItsOneAndAHalfSecondsWhileTheTickPlaysTheDrone) {
    SdlRig rig;
    ASSERT_TRUE(rig.front);
    install_tick_hook(rig.game);  // the ticks now play the drone and cut the rattle
    rig.game.platform.fire_pressed = 1;
    const auto start = std::chrono::steady_clock::now();
    noise_burst(rig.game);
    const double burst = seconds_since(start);
    EXPECT_GE(burst, 1.49);
    EXPECT_LT(burst, 3.0);
    EXPECT_EQ(rig.game.platform.engine_sound_on, 0);
}

TEST(SdlFront, OnlyTheFrameLoopsEndOfFrameIsHeldToThePace) {
    Settings settings;
    settings.fps = 5;  // a slow pace keeps the paced and unpaced runs far apart on a busy machine
    SdlRig rig(settings);
    ASSERT_TRUE(rig.front);
    rig.game.shell.in_mission = 1;
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 5; ++frame) {
        rig.pc.video.cga[0] = static_cast<uint8_t>(frame);  // a new picture each time
        rig.pc.notify_frame_presented();
        rig.front->mission_frame_done(rig.pc);
    }
    EXPECT_GE(seconds_since(start), 0.79);  // five frames at 5 a second, the first due at once
    // The mission list's marker, a question in flight, the award and record screens: in_mission is 1,
    // but no frame ends, and each is shown at once.
    start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 5; ++frame) {
        rig.pc.video.cga[0] = static_cast<uint8_t>(frame + 10);
        rig.pc.notify_frame_presented();
        rig.front->keyboard_empty(rig.pc);
    }
    EXPECT_LT(seconds_since(start), 0.5);  // paced, these would take 0.8 s
}

TEST(SdlFront, TheCrashFlashesKeepTheirOwnPaceWhateverTheFramesAre) {
    for (const int fps : {60, 0}) {
        Settings settings;
        settings.fps = fps;
        SdlRig rig(settings);
        ASSERT_TRUE(rig.front);
        rig.game.shell.in_mission = 1;
        const auto start = std::chrono::steady_clock::now();
        ground_impact(rig.game);  // 16 flashes, then the crash noise's 1.5 s
        const double seconds = seconds_since(start);
        EXPECT_GE(seconds, 1.6 + 1.49) << fps;
        EXPECT_LT(seconds, 4.5) << fps;
    }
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

TEST(SdlFront, KeysReachTheBiosBufferAndTheWindowsOwnKeysDoNot) {
    Settings settings;
    settings.screenshot_folder = testing::TempDir();
    SdlRig rig(settings);
    ASSERT_TRUE(rig.front);
    tap(SDL_SCANCODE_Q);
    tap(SDL_SCANCODE_LEFT);
    tap(SDL_SCANCODE_RETURN, KMOD_LALT);
    tap(SDL_SCANCODE_PAGEUP, KMOD_LALT);
    tap(SDL_SCANCODE_F12);
    EXPECT_EQ(rig.pc.dos_direct_console_input(), 'q');
    EXPECT_EQ(rig.pc.dos_direct_console_input(), 0);  // an extended key: 0, then its scan code
    EXPECT_EQ(rig.pc.dos_direct_console_input(), 0x4B);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(rig.pc.dos_direct_console_input(), 0);  // nothing more typed
    EXPECT_TRUE(rig.pc.keyboard.empty());
    EXPECT_EQ(rig.front->volume(), 80);
}

TEST(SdlFront, TheKeyCardHoldsTheGameOverAnUntouchedPictureAndItsKeysAreNotTyped) {
    SdlRig rig;
    ASSERT_TRUE(rig.front);
    rig.pc.bios_set_mode(4);
    for (size_t i = 0; i < rig.pc.video.cga.size(); i += 3) rig.pc.video.cga[i] = 0x1B;
    const auto memory = rig.pc.video.cga;
    rig.pc.notify_frame_presented();
    rig.front->keyboard_empty(rig.pc);  // shown
    const ScreenImage picture = rig.front->screen().shown();
    const uint32_t ticks = rig.pc.bios_tick_count();

    tap(SDL_SCANCODE_F11);
    std::thread later([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        tap(SDL_SCANCODE_X);  // goes on, and is not typed
    });
    const auto start = std::chrono::steady_clock::now();
    rig.front->keyboard_empty(rig.pc);  // the card comes up here and holds until the X
    later.join();
    EXPECT_GE(seconds_since(start), 0.39);
    EXPECT_LE(rig.pc.bios_tick_count() - ticks, 2u);  // the PC's time stood still meanwhile
    EXPECT_TRUE(rig.pc.keyboard.empty());
    EXPECT_EQ(rig.pc.video.cga, memory);
    EXPECT_EQ(rig.front->screen().shown().pixels, picture.pixels);  // the card is gone again
    EXPECT_FALSE(rig.front->held());
}

TEST(SdlFront, LosingTheFocusHoldsTheFrameAndSilencesTheSound) {
    SdlRig rig;
    ASSERT_TRUE(rig.front);
    install_tick_hook(rig.game);
    rig.game.shell.in_mission = 1;
    rig.wait_a_little();
    ASSERT_TRUE(rig.front->sound_playing());
    const uint16_t frame = rig.game.shell.frame_count;
    const uint32_t ticks = rig.pc.bios_tick_count();
    const uint64_t time_before = rig.front->time_of_day_us();

    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    bool silent = false, paused_title = false;
    std::thread observer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        silent = !rig.front->sound_playing();
        push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    const auto start = std::chrono::steady_clock::now();
    rig.front->keyboard_empty(rig.pc);  // held here until the focus comes back
    paused_title = rig.front->title() == "Aerodrome";
    observer.join();
    EXPECT_GE(seconds_since(start), 0.29);
    EXPECT_TRUE(silent);
    EXPECT_TRUE(rig.front->sound_playing());
    EXPECT_TRUE(paused_title);  // and the title says so no more
    EXPECT_EQ(rig.game.shell.frame_count, frame);
    EXPECT_LE(rig.pc.bios_tick_count() - ticks, 2u);  // no ticks while held: no drone, no rattle
    EXPECT_LT(rig.front->time_of_day_us() - time_before, 250'000u);
}

TEST(SdlFront, TheTitleSaysPausedWhileTheGameIsPausedAndShowsTheVolume) {
    SdlRig rig;
    ASSERT_TRUE(rig.front);
    EXPECT_EQ(rig.front->title(), "Aerodrome");
    rig.front->game_paused(rig.pc, true);
    EXPECT_EQ(rig.front->title(), "Aerodrome \u2014 paused");
    rig.front->game_paused(rig.pc, false);
    tap(SDL_SCANCODE_PAGEDOWN, KMOD_RALT);
    rig.front->keyboard_empty(rig.pc);
    EXPECT_EQ(rig.front->title(), "Aerodrome \u2014 volume 60");
    rig.front->note_in_title("cannot save PILOTS.LST");
    EXPECT_EQ(rig.front->title(), "Aerodrome \u2014 cannot save PILOTS.LST \u2014 volume 60");
}

TEST(SdlFront, RemappedKeysAndGamepadInputsArriveAsTheirPcKeys) {
    std::vector<std::string> problems;
    const Settings settings = parse_settings(
        "key.Space = Right Ctrl, pad righttrigger\nkey.Left = pad leftx-\nkey.F1 = pad a\nkey.z = Q\n",
        "test", SdlInputNames{}, problems);
    ASSERT_TRUE(problems.empty()) << problems[0];
    // The dummy video driver never gives the window the focus, without which SDL keeps a gamepad's events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SdlRig rig(settings);
    ASSERT_TRUE(rig.front);
    rig.wait_a_little();  // the gamepads are looked for
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr);
    rig.front->keyboard_empty(rig.pc);  // the front opens it as its gamepad

    tap(SDL_SCANCODE_RCTRL);
    tap(SDL_SCANCODE_Q);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickUpdate();
    rig.front->keyboard_empty(rig.pc);
    std::multiset<int> typed;  // scan code << 8 | character
    for (KeyStroke k{}; rig.pc.keyboard.pop(k);) typed.insert(k.scan_code << 8 | k.character);
    EXPECT_EQ(typed, (std::multiset<int>{0x3920, 0x2C7A, 0x3B00, 0x3920, 0x4B00}));
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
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
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Aerodrome \u2014 PILOTS.LST cannot be read");
    std::ofstream(folder / "PILOTS.LST").close();
    EXPECT_EQ(load_roster(rig.game), 0);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Aerodrome");
    std::filesystem::remove_all(folder);
}

TEST(SdlFront, TicksRunOnlyWhileTheProgramIsInACallIntoTheFront) {
    SdlRig rig;
    ASSERT_TRUE(rig.front);
    struct Seen {
        std::atomic<int> ticks{0};
        std::atomic<bool> in_call{false}, outside_a_call{false};
    } seen;
    TickVector hook;
    hook.handler = [](void* context) {
        auto& s = *static_cast<Seen*>(context);
        ++s.ticks;
        if (!s.in_call) s.outside_a_call = true;
    };
    hook.context = &seen;
    rig.pc.dos_set_vector(0x1C, hook);
    const uint32_t count = rig.pc.bios_tick_count();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // five ticks fall due, and wait
    EXPECT_EQ(seen.ticks.load(), 0);
    seen.in_call = true;
    rig.pc.dos_get_time();  // the program's own call runs them
    EXPECT_GE(seen.ticks.load(), 4);
    EXPECT_LE(seen.ticks.load(), 7);
    // A pause of about 0.3 s in the front: the timer thread runs the ticks as they fall due meanwhile.
    rig.pc.host.busy_wait(rig.pc, 96 * 12'288 / 5);
    seen.in_call = false;
    EXPECT_GE(seen.ticks.load(), 8);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(seen.outside_a_call.load());
    EXPECT_EQ(rig.pc.bios_tick_count(), count + static_cast<uint32_t>(seen.ticks.load()));
}

TEST(SdlFront, AReplayTakesNoKeysButEscToStopAndSpaceToPause) {
    Options options;
    options.replay = "r.aerorec";
    SdlRig rig({}, options);
    ASSERT_TRUE(rig.front);
    const uint32_t count = rig.pc.bios_tick_count();
    tap(SDL_SCANCODE_Q);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(rig.pc.dos_direct_console_input(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    rig.pc.dos_get_time();
    EXPECT_EQ(rig.pc.bios_tick_count(), count);  // no ticks of its own either: the replay hands them over

    push_key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);  // paused until the second Space, pushed a little later
    std::thread other([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        push_key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    });
    const auto start = std::chrono::steady_clock::now();
    rig.pc.dos_direct_console_input();
    EXPECT_GE(seconds_since(start), 0.25);
    other.join();

    EXPECT_FALSE(rig.pc.close_requested());
    push_key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    EXPECT_THROW(for (;;) rig.pc.dos_direct_console_input(), PcPowerOff);
}
