/*
 * Checks the helpers that cut integer results back to 8 or 16 bits, reread them as signed or
 * unsigned, and take the signed difference of two angles.
 */
#include "math/wrap.h"

#include <gtest/gtest.h>

#include "math/angle.h"

namespace {
TEST(Wrap, CutsSumsBackToTheirWidth) {
    EXPECT_EQ(wrap_s16(32768), -32768);
    EXPECT_EQ(wrap_s16(-32769), 32767);
    EXPECT_EQ(wrap_u16(-1), 65535);
    EXPECT_EQ(wrap_u16(65536), 0);
    EXPECT_EQ(wrap_s8(128), -128);
    EXPECT_EQ(wrap_u8(-1), 255);
    EXPECT_EQ(add_s16(32767, 1), -32768);
    EXPECT_EQ(sub_s16(-32768, 1), 32767);
    // 32768 has no signed 16-bit form, so the lowest value negates to itself.
    EXPECT_EQ(neg_s16(-32768), -32768);
    EXPECT_EQ(add_s8(127, 8), -121);
    EXPECT_EQ(add_u8(250, 10), 4);
}

TEST(Wrap, MagnitudesAndMixedReadings) {
    EXPECT_EQ(magnitude16(-32768), 32768);
    EXPECT_EQ(magnitude16(-5), 5);
    EXPECT_EQ(magnitude8(-128), 128);
    EXPECT_EQ(as_signed(static_cast<uint16_t>(0xFFFF)), -1);
    EXPECT_EQ(as_signed(static_cast<uint8_t>(0x80)), -128);
    EXPECT_TRUE(less_signed(0xFFFF, 1));  // -1 < 1
    EXPECT_FALSE(less_unsigned(-1, 1));   // 65535 > 1
}

TEST(Angle, DifferencesWrapAndReadSigned) {
    // 10 - 250 = -240 wraps to 16, the short way round. A half turn reads as -128 in either order.
    EXPECT_EQ(angle_difference(10, 250), 16);
    EXPECT_EQ(angle_difference(250, 10), -16);
    EXPECT_EQ(angle_difference(0, 128), -128);
    EXPECT_EQ(angle_difference(128, 0), -128);
}
}  // namespace
