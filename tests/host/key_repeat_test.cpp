#include "host/common/key_repeat.h"

#include <gtest/gtest.h>

namespace {
constexpr uint64_t kMs = 1'000'000;
}

TEST(KeyRepeat, AHeldKeyRepeatsAfterHalfASecondAboutElevenTimesASecond) {
    KeyRepeat repeat;
    const PcKey left{0x4B};
    const uint64_t t0 = 5000 * kMs;
    repeat.pressed(PcKeyPress{left}, t0);
    EXPECT_EQ(repeat.due(t0 + 499 * kMs), 0);
    EXPECT_EQ(repeat.due(t0 + 500 * kMs), 1);
    EXPECT_EQ(repeat.due(t0 + 590 * kMs), 0);
    EXPECT_EQ(repeat.due(t0 + 592 * kMs), 1);       // 1/10.9 s = 91.7 ms later
    EXPECT_EQ(repeat.due(t0 + 10'500 * kMs), 108);  // 109 in the ten seconds after the first
    repeat.released(PcKey{0x48});                   // another key let go: no matter
    EXPECT_TRUE(repeat.held().has_value());
    repeat.released(left);
    EXPECT_EQ(repeat.due(t0 + 9000 * kMs), 0);
    EXPECT_FALSE(repeat.next_ns().has_value());
}

TEST(KeyRepeat, TheLastKeyPressedTakesOverTheRepeat) {
    KeyRepeat repeat;
    repeat.pressed(PcKeyPress{PcKey{0x4B}}, 0);
    repeat.pressed(PcKeyPress{PcKey{0x4D}}, 300 * kMs);
    EXPECT_EQ(repeat.due(700 * kMs), 0);  // the new key waits its own half second
    EXPECT_EQ(repeat.due(800 * kMs), 1);
    EXPECT_EQ(repeat.held()->key.scan, 0x4D);
    repeat.released(PcKey{0x4B});  // the first key let go later: the second repeats on
    EXPECT_EQ(repeat.due(892 * kMs), 1);
    repeat.stop();  // the window lost the focus
    EXPECT_EQ(repeat.due(2000 * kMs), 0);
}
