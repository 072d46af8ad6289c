#include "host/headless/headless_front.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "game/game.h"
#include "host/common/period_machine.h"
#include "platform/clock.h"
#include "platform/sound.h"

namespace {

// A headless front on a fresh PC and game, with a script given as text.
struct Rig {
    explicit Rig(const std::string& script_text, Options options = {})
        : front(options, parse(script_text)), pc(front), game(pc) {
        front.attach(game);
    }
    static Script parse(const std::string& text) {
        Script s;
        std::string error;
        EXPECT_TRUE(parse_script(text, "t.txt", s, error)) << error;
        return s;
    }

    // Frames shaped like the mission loop's: the clock, the frame count, one key read, the flush, the
    // presentation, then the end of the frame. Records the first key read in each frame.
    std::vector<std::pair<int, uint8_t>> fly(int frames) {
        std::vector<std::pair<int, uint8_t>> keys;
        game.shell.in_mission = 1;
        for (int f = 1; f <= frames; ++f) {
            pc.dos_get_time();
            game.shell.frame_count = static_cast<uint16_t>(f);
            if (const uint8_t c = pc.dos_direct_console_input()) keys.emplace_back(f, c);
            pc.dos_flush_and_direct_input();
            pc.notify_frame_presented();
            front.mission_frame_done(pc);
        }
        return keys;
    }

    HeadlessFront front;
    Pc pc;
    Game game;
};

}  // namespace

TEST(HeadlessFront, AKeyPressedAtFrameNArrivesInFrameN) {
    Rig rig("at 1 press a\nat 4 press b c\nhold 6 8 d\nhold 10 10 e\n");
    const auto keys = rig.fly(11);
    const std::vector<std::pair<int, uint8_t>> expected = {{1, 'a'}, {4, 'b'}, {6, 'd'},
                                                           {7, 'd'}, {8, 'd'}, {10, 'e'}};
    EXPECT_EQ(keys, expected);  // the flush drops c, as it drops a second key on the PC
    EXPECT_EQ(rig.front.mission_frame(), 11u);
    EXPECT_EQ(rig.front.finish(rig.game), 0);
}

// Events sharing a frame reach the keyboard in the script's order, whatever order their frames are
// written in, holds begun earlier included.
TEST(HeadlessFront, OneFramesKeysArriveInTheScriptsOrder) {
    Rig rig("at 5 press p\nhold 3 6 h\nat 3 press q\nhold 1 2 x\nat 2 press y\nat 6 press z\n");
    const auto keys = rig.fly(7);
    const std::vector<std::pair<int, uint8_t>> expected = {{1, 'x'}, {2, 'x'}, {3, 'h'},
                                                           {4, 'h'}, {5, 'p'}, {6, 'h'}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(rig.front.finish(rig.game), 0);
}

TEST(HeadlessFront, StepsAfterAWaitRunInThatFrame) {
    Rig rig("type x\nwait 3\ntype Q\n");
    const auto keys = rig.fly(4);
    const std::vector<std::pair<int, uint8_t>> expected = {{1, 'x'}, {3, 'Q'}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(rig.front.finish(rig.game), 0);
}

TEST(HeadlessFront, StickAndButtonsReachTheGamePort) {
    Rig rig("stick 100 -100\nbutton 1 down\ntype z\nat 2 stick off\n");
    rig.pc.dos_direct_console_input();  // runs the steps up to the key
    auto reads_until_drop = [&](uint8_t bit) {
        rig.pc.port_out(0x201, 0);
        int n = 0;
        while ((rig.pc.port_in(0x201) & bit) && n < 100000) ++n;
        return n;
    };
    EXPECT_EQ(reads_until_drop(1), period_machine::kStickCentre + period_machine::kStickRange);
    EXPECT_EQ(reads_until_drop(2), period_machine::kStickCentre - period_machine::kStickRange);
    EXPECT_EQ(rig.pc.port_in(0x201) & 0x30, 0x20);  // button 1 pressed reads 0
    rig.fly(2);
    EXPECT_EQ(reads_until_drop(1), 100000);  // unplugged: the one-shot never drops
}

TEST(HeadlessFront, AnEightSecondWaitRunsItsTicksOnTheVirtualClock) {
    Options options;
    options.clock_us = parse_clock("10:59:58.00").value();
    Rig rig("", options);
    const uint32_t ticks_before = rig.pc.bios_tick_count();
    const DosTime start = rig.pc.dos_get_time();
    EXPECT_EQ(start.hour, 10);
    EXPECT_EQ(start.second, 58);
    EXPECT_EQ(start.hundredths, 0);  // the first read gives the start exactly (the seed)
    int reads = 1;
    DosTime t = start;
    while (static_cast<uint8_t>(t.second - start.second + (t.minute != start.minute ? 60 : 0)) < 8) {
        t = rig.pc.dos_get_time();
        ++reads;
    }
    EXPECT_EQ(t.hour, 11);
    EXPECT_EQ(t.second, 6);
    EXPECT_EQ(reads, 801);
    const uint32_t ticks = rig.pc.bios_tick_count() - ticks_before;
    EXPECT_GE(ticks, 145u);  // 8 s at 18.2065 a second
    EXPECT_LE(ticks, 146u);
}

// Tick 596591 falls due at 09:06:08.00 exactly: the clock read that steps onto that moment runs it.
TEST(HeadlessFront, ATickDueOnAClockStepRunsInThatStep) {
    ASSERT_EQ(period_machine::tick_time_ns(596'591), 32'768'000'000'000u);
    Options options;
    options.clock_us = parse_clock("09:06:07.99").value();
    Rig rig("", options);
    EXPECT_EQ(rig.pc.bios_tick_count(), 596'590u);
    rig.pc.dos_get_time();
    EXPECT_EQ(rig.pc.bios_tick_count(), 596'591u);
}

// Every hundredth from .00 to .99 can start the clock, and the first read hands it to start-up as its seed.
TEST(HeadlessFront, TheClocksHundredthsAreTheSeed) {
    struct Case {
        const char* start;
        uint8_t seed;
    };
    for (const Case c : {Case{"12:00:00.00", 0}, Case{"12:00:00.99", 99}}) {
        SCOPED_TRACE(c.start);
        Options options;
        const auto clock = parse_clock(c.start);
        ASSERT_TRUE(clock);
        options.clock_us = *clock;
        Rig rig("", options);
        EXPECT_EQ(take_clock_snapshot(rig.game), c.seed);
    }
}

TEST(HeadlessFront, RunningOutOfScriptAtAPromptClosesAndEndsWell) {
    Rig rig("type 1\n");
    EXPECT_EQ(rig.pc.dos_direct_console_input(), '1');
    EXPECT_THROW(for (;;) rig.pc.dos_direct_console_input(), PcPowerOff);
    EXPECT_EQ(rig.front.finish(rig.game), 0);
}

TEST(HeadlessFront, AScriptCutShortGivesStatusOne) {
    Rig rig("type 1\nwait 5\ntype 2\n");
    EXPECT_THROW(for (;;) rig.pc.dos_direct_console_input(),
                 PcPowerOff);  // a menu that never starts a mission
    EXPECT_EQ(rig.front.finish(rig.game), 1);
}

TEST(HeadlessFront, MaxFramesStopsTheProgram) {
    Options options;
    options.max_frames = 3;
    Rig rig("", options);
    rig.pc.notify_frame_presented();
    rig.pc.notify_frame_presented();
    EXPECT_FALSE(rig.pc.close_requested());
    rig.pc.notify_frame_presented();
    EXPECT_TRUE(rig.pc.close_requested());
    EXPECT_EQ(rig.front.elapsed_ns(), 3 * HeadlessFront::kFrameStepNs);
}

TEST(HeadlessFront, TheCrashNoiseTakesOneAndAHalfSecondsAndIsHeardInTheWav) {
    Options options;
    options.wav =
        std::filesystem::temp_directory_path() / ("aerodrome_noise_" + std::to_string(::getpid()) + ".wav");
    Rig rig("", options);
    noise_burst(rig.game);
    EXPECT_EQ(rig.front.elapsed_ns(), 1'500'000'000u);  // 96 pauses on the period machine's clock
    ASSERT_EQ(rig.front.finish(rig.game), 0);
    std::ifstream in(*options.wav, std::ios::binary);
    const std::vector<uint8_t> wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(*options.wav);
    ASSERT_GE(wav.size(), 44u);
    auto u32 = [&wav](size_t at) {
        return static_cast<uint32_t>(wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24);
    };
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    auto u16 = [&wav](size_t at) { return static_cast<uint16_t>(wav[at] | wav[at + 1] << 8); };
    EXPECT_EQ(u16(22), 1u);  // mono
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 44100u * 2);  // bytes a second: the rate times the block
    EXPECT_EQ(u16(32), 2u);          // one 16-bit sample a block
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(u32(40), 44100u * 3 / 2 * 2);  // 1.5 s of 16-bit samples
    ASSERT_EQ(wav.size(), 44u + u32(40));
    // The clicks are spread over the whole burst: each half second holds some.
    for (size_t half = 0; half < 3; ++half) {
        int loudest = 0;
        for (size_t i = half * 22050; i < (half + 1) * 22050; ++i) {
            const auto s = static_cast<int16_t>(wav[44 + 2 * i] | wav[45 + 2 * i] << 8);
            loudest = std::max(loudest, std::abs(int{s}));
        }
        EXPECT_GT(loudest, 2000) << "half second " << half;
    }
}
