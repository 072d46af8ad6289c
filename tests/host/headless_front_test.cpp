#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "host/common/period_machine.h"
#include "host/headless/headless_front.h"
#include "shell/game.h"

namespace {

// A headless front on a fresh PC and game, with a script given as text.
struct Rig {
    explicit Rig(const std::string& script_text, Options options = {}) : front(options, parse(script_text)), pc(front), game(pc) {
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
    Rig rig("at 1 press a\nat 4 press b c\nhold 6 8 d\n");
    const auto keys = rig.fly(10);
    const std::vector<std::pair<int, uint8_t>> expected = {{1, 'a'}, {4, 'b'}, {6, 'd'}, {7, 'd'}, {8, 'd'}};
    EXPECT_EQ(keys, expected);  // the flush drops c, as it drops a second key on the PC
    EXPECT_EQ(rig.front.mission_frame(), 10u);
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

TEST(HeadlessFront, RunningOutOfScriptAtAPromptClosesAndEndsWell) {
    Rig rig("type 1\n");
    EXPECT_EQ(rig.pc.dos_direct_console_input(), '1');
    EXPECT_THROW(
        for (;;) rig.pc.dos_direct_console_input(), PcPowerOff);
    EXPECT_EQ(rig.front.finish(rig.game), 0);
}

TEST(HeadlessFront, AScriptCutShortGivesStatusOne) {
    Rig rig("type 1\nwait 5\ntype 2\n");
    EXPECT_THROW(
        for (;;) rig.pc.dos_direct_console_input(), PcPowerOff);  // a menu that never starts a mission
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
