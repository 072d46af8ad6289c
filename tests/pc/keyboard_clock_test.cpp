/*
 * Drives the emulated PC's keyboard buffer, DOS time call and tick counter against a scripted
 * host. Keys enter through keyboard.push, or through host.type when a read finds the buffer empty,
 * and leave one byte per dos_direct_console_input call. Time comes from host.now_us: dos_get_time
 * uses its value at the call, while the tick count takes it when the Pc is built and then moves by
 * timer_tick. Once the front has closed, the DOS calls tried here throw PcPowerOff instead of
 * returning.
 */
#include <gtest/gtest.h>

#include "pc/pc.h"
#include "support/fake_host.h"

namespace {

// The host clock counts microseconds, so times below are written as seconds times this.
constexpr uint64_t kSecond = 1000000;

// The host is declared first because members are built in order and pc takes a reference to it; it
// also outlives pc on destruction.
struct KeyboardTest : ::testing::Test {
    FakeHost host;
    Pc pc{host};
};

TEST_F(KeyboardTest, BufferHoldsFifteenKeysInOrderAndRefusesMore) {
    for (uint8_t i = 0; i < Keyboard::kCapacity; ++i) EXPECT_TRUE(pc.keyboard.push({uint8_t('a' + i), i}));
    EXPECT_FALSE(pc.keyboard.push({'z', 0}));
    for (uint8_t i = 0; i < Keyboard::kCapacity; ++i) EXPECT_EQ(pc.dos_direct_console_input(), 'a' + i);
    EXPECT_TRUE(pc.keyboard.empty());
    EXPECT_TRUE(pc.keyboard.push({'z', 0}));  // room again once read
}

TEST_F(KeyboardTest, ExtendedKeyArrivesAsZeroThenItsScanCode) {
    // One push with character 0 yields two reads. The ordinary key after it yields its character
    // alone, and its scan code 2Dh never shows up.
    pc.keyboard.push({0, scan::kLeft});
    pc.keyboard.push({'x', 0x2D});
    EXPECT_EQ(pc.dos_direct_console_input(), 0);
    EXPECT_EQ(pc.dos_direct_console_input(), scan::kLeft);
    EXPECT_EQ(pc.dos_direct_console_input(), 'x');
}

TEST_F(KeyboardTest, EmptyBufferAsksTheFrontThenGivesZeroAndAClosedFrontStopsTheWait) {
    host.type('q', 0x10);
    EXPECT_EQ(pc.dos_direct_console_input(), 'q');  // typed by the front when found empty
    EXPECT_EQ(pc.dos_direct_console_input(), 0);    // nothing scripted: the fake front closes
    EXPECT_THROW(pc.dos_direct_console_input(), PcPowerOff);
}

TEST_F(KeyboardTest, PollingWithoutWaitingKeepsGoingWhenTheFrontStaysOpen) {
    host.close_when_out_of_keys = false;
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(pc.dos_direct_console_input(), 0);
    EXPECT_FALSE(pc.close_requested());
}

TEST_F(KeyboardTest, FlushDropsTypeAheadAndAPendingScanCodeThenPollsOnce) {
    pc.keyboard.push({0, scan::kF10});
    // Takes the first half of F10, which leaves its scan code pending outside the buffer for the
    // flush to drop.
    EXPECT_EQ(pc.dos_direct_console_input(), 0);
    pc.keyboard.push({'a', 0});
    pc.keyboard.push({'b', 0});
    // This key waits in the host's script, not in the buffer, so the flush cannot drop it and the
    // last read still finds it.
    host.type('c', 0);
    pc.dos_flush_and_direct_input();  // drops F10's scan code, a and b; the front is not asked for a key
    EXPECT_EQ(pc.dos_direct_console_input(), 'c');
}

TEST_F(KeyboardTest, ZeroFlagTellsNoKeyFromTheFirstHalfOfAnExtendedKey) {
    host.close_when_out_of_keys = false;
    pc.keyboard.push({0, scan::kDown});
    // Starts at a value no step expects, so the 0 below must have been written by the call.
    uint8_t code = 0xFF;
    EXPECT_TRUE(pc.dos_direct_console_input(code));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(pc.dos_direct_console_input(code));
    EXPECT_EQ(code, scan::kDown);
    EXPECT_FALSE(pc.dos_direct_console_input(code));
    EXPECT_EQ(code, 0);
}

struct ClockCase {
    uint64_t us;
    DosTime expected;
};

TEST_F(KeyboardTest, DosTimeSplitsTheTimeOfDay) {
    // Hundredths are cut off, not rounded: 999999 us past a second gives 99, and 86399.995 s stays
    // at 23:59:59.99 and does not roll over to midnight.
    const ClockCase cases[] = {
        {0, {0, 0, 0, 0}},
        {59 * kSecond + 999999, {0, 0, 59, 99}},
        {60 * kSecond, {0, 1, 0, 0}},
        {3599 * kSecond + 990000, {0, 59, 59, 99}},
        {3600 * kSecond + 10000, {1, 0, 0, 1}},
        {(10 * 3600 + 59 * 60 + 58) * kSecond, {10, 59, 58, 0}},
        {86399 * kSecond + 995000, {23, 59, 59, 99}},
        {86400 * kSecond, {0, 0, 0, 0}},  // midnight comes round
    };
    for (const ClockCase& c : cases) {
        host.now_us = c.us;
        const DosTime t = pc.dos_get_time();
        EXPECT_EQ((std::array<int, 4>{t.hour, t.minute, t.second, t.hundredths}),
                  (std::array<int, 4>{c.expected.hour, c.expected.minute, c.expected.second,
                                      c.expected.hundredths}))
            << c.us;
    }
    // A closed front ends the time call too, so a program that loops on the clock cannot hang.
    pc.request_close();
    EXPECT_THROW(pc.dos_get_time(), PcPowerOff);
}

TEST(TickTest, CountStartsAtTheTimeOfDayAndWrapsAtMidnight) {
    FakeHost host;
    // Must be set before the Pc is built, since the count is taken there. The clock then stands
    // still, so the step to 65544 comes from timer_tick alone.
    host.now_us = 3600 * kSecond;  // one hour: 65543.1 ticks
    Pc pc(host);
    EXPECT_EQ(pc.bios_tick_count(), 65543u);
    pc.timer_tick();
    EXPECT_EQ(pc.bios_tick_count(), 65544u);

    // The last microsecond of the day gives the day's last count, 1800AFh (1573039); one more tick
    // makes it 0, not 1800B0h.
    host.now_us = 86399 * kSecond + 999999;
    Pc late(host);
    EXPECT_EQ(late.bios_tick_count(), 0x1800AFu);
    late.timer_tick();
    EXPECT_EQ(late.bios_tick_count(), 0u);
}

TEST(TickTest, TickRunsTheInstalledHandlerUntilTheRomDefaultReturns) {
    FakeHost host;
    Pc pc(host);
    EXPECT_EQ(pc.tick_vector().segment, 0xF000);
    EXPECT_EQ(pc.tick_vector().offset, 0xFF53);

    int calls = 0;
    TickVector hook;
    hook.segment = 0x1234;
    hook.offset = 0x0010;
    // A lambda without captures holds no state of its own, so the counter has to reach it through
    // context.
    hook.handler = [](void* context) { ++*static_cast<int*>(context); };
    hook.context = &calls;
    pc.dos_set_vector(0x1C, hook);
    pc.dos_set_vector(0x08, TickVector{});  // only 1Ch is kept
    pc.timer_tick();
    pc.timer_tick();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(pc.tick_vector().segment, 0x1234);

    // A default TickVector stands for the ROM's own handler: installing it stops the calls and
    // brings back F000:FF53.
    pc.dos_set_vector(0x1C, TickVector{});
    pc.timer_tick();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(pc.tick_vector().offset, 0xFF53);
}

}  // namespace
