/*
 * Checks trigonometry on byte angles, where 256 units make a full turn and sines run from -255 to
 * 255. The sine and tangent tables are held against the C library's functions, while scale and
 * atan8 are checked by worked rows, and atan8 also by a sweep of directions. The worked rows
 * expect exact integers, so a change of rounding fails here even when the result is still close.
 */
#include "math/trig.h"

#include <gtest/gtest.h>

#include <cmath>

#include "math/atan.h"
#include "math/scale.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;

TEST(SineTable, IsTheRoundedSineExceptFourEntriesOneCloserToZero) {
    for (int i = 0; i < 256; ++i) {
        int expected = static_cast<int>(std::floor(std::sin(i * kTwoPi / 256) * 255 + 0.5));
        // Entry 7 is 43.6, which rounds to 44, but the table holds 43. The entries half a turn on
        // mirror this: -44 becomes -43 at 135.
        if (i == 7 || i == 48 || i == 80 || i == 121) expected -= 1;
        if (i == 135 || i == 176 || i == 208 || i == 249) expected += 1;
        EXPECT_EQ(sin8(static_cast<Angle8>(i)), expected) << "entry " << i;
    }
    EXPECT_EQ(sin8(7), 43);
    EXPECT_EQ(sin8(48), 235);
    EXPECT_EQ(sin8(80), 235);
    EXPECT_EQ(sin8(121), 43);
}

TEST(SineTable, IsExactlySymmetric) {
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(sin8(static_cast<Angle8>(128 + i)), -sin8(static_cast<Angle8>(i)));
    for (int i = 0; i <= 64; ++i)
        EXPECT_EQ(sin8(static_cast<Angle8>(64 + i)), sin8(static_cast<Angle8>(64 - i))) << i;
}

TEST(Cosine, IsTheSineAQuarterTurnOn) {
    // The cast wraps the sum, so a = 192 reads sin8(0).
    for (int a = 0; a < 256; ++a) EXPECT_EQ(cos8(static_cast<Angle8>(a)), sin8(static_cast<Angle8>(a + 64)));
    EXPECT_EQ(cos8(0), 255);
    EXPECT_EQ(cos8(64), 0);
    EXPECT_EQ(cos8(128), -255);
    EXPECT_EQ(cos8(32), 180);
}

TEST(TangentTable, ApproximatesTheTangentOfTheFirstEighth) {
    for (int k = 0; k < 32; ++k) {
        // The table is fixed point with 32768 standing for 1, so entry 1 is about 804.
        const double exact = std::tan(k * kTwoPi / 256) * 32768;
        EXPECT_NEAR(tangent_table[k], exact, 1.5) << k;
    }
}

struct ScaleCase {
    int16_t v, t, expected;
};

TEST(Scale, KeepsTheMiddleWordRoundingTowardMinusInfinity) {
    const ScaleCase cases[] = {
        {4, -255, -4},         {127, 255, 126},      {-1, 1, -1},         {1, 1, 0},
        {-256, 255, -255},     {256, -255, -255},    {32767, 255, 32639}, {-32768, -255, 32640},
        {-32768, 255, -32640}, {32767, 32767, -256},  // only the low word of the 22-bit quotient survives
        {0, -255, 0},
    };
    // Bits 8 to 23 of the product are kept: 4 * -255 = -1020 gives -4, and 32767 * 32767 shifted
    // down by 8 is 0x3FFF00, whose low word reads as -256.
    for (const ScaleCase& c : cases) EXPECT_EQ(scale(c.v, c.t), c.expected) << c.v << " * " << c.t;
}

struct AtanCase {
    int16_t x, y;
    Angle8 expected;
};

TEST(Atan8, WorkedValuesAndAxes) {
    const AtanCase cases[] = {
        {0, 0, 32},
        {5, 0, 0},
        {0, 5, 64},
        {-5, 0, 128},
        {0, -5, 192},
        {3, 4, 38},
        {-10, 10, 96},
        {10, -10, 224},
        {-10, -10, 160},
        {4, 3, 26},
        {-32768, 0, 128},
        {0, -32768, 192},
        {-32768, -32768, 160},
        {32767, -32768, 223},
        {1000, 1, 0},
        {1, 1000, 64},
        {-1, 1000, 64},
        {-1000, -1, 128},
    };
    // The base angle is measured from the nearer axis and cut down to a whole unit: (4, 3) gives
    // 26, and (3, 4) gives 64 - 26 = 38.
    for (const AtanCase& c : cases) EXPECT_EQ(atan8(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST(Atan8, StaysWithinAUnitOfTheTrueDirectionInEveryQuadrant) {
    for (int x = -3000; x <= 3000; x += 37) {
        for (int y = -3000; y <= 3000; y += 41) {
            if (x == 0 && y == 0) continue;
            double exact = std::atan2(y, x) / kTwoPi * 256;
            if (exact < 0) exact += 256;
            const int got = atan8(static_cast<int16_t>(x), static_cast<int16_t>(y));
            double diff = got - exact;
            // A direction just below the x axis is near 256 but may come out as 0: a difference of
            // 0 - 255.6 becomes 0.4 here.
            if (diff > 128) diff -= 256;
            if (diff < -128) diff += 256;
            ASSERT_LT(std::fabs(diff), 1.0) << x << ", " << y;
        }
    }
}

TEST(Atan8, TruncatesTowardTheSmallerBaseAngle) {
    // 0.4 units above the x axis, and 0.4 units short of the y axis.
    const double slope = std::tan(0.4 * kTwoPi / 256);
    EXPECT_EQ(atan8(10000, static_cast<int16_t>(10000 * slope)), 0);
    EXPECT_EQ(atan8(static_cast<int16_t>(10000 * slope), 10000), 64);
    // Just past a table entry the base angle steps up.
    EXPECT_EQ(atan8(16384, 401), 0);  // r = 802, below the tangent of 1 (804)
    EXPECT_EQ(atan8(16384, 402), 1);  // r = 804
    EXPECT_EQ(atan8(-402, -16384), 191);
}
}  // namespace
