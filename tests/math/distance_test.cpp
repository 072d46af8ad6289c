#include "math/distance.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "math/atan.h"
#include "math/trig.h"
#include "pc/pc.h"
#include "support/fake_host.h"

namespace {
struct DistanceCase {
    int16_t dx, dalt, dz;
    uint16_t flat, full;
};

TEST(Distance, WorkedValuesEdgesAndOverflowPaths) {
    const DistanceCase cases[] = {
        {300, 400, 500, 584, 705},
        {1000, 1000, 1000, 1422, 1717},
        {3, 0, 4, 4, 4},
        {-300, -400, -500, 584, 705},  // only magnitudes count
        {0, 7, 0, 0, 7},               // only the altitude differs
        {0, -32768, 0, 0, 32768},
        {300, 400, 0, 300, 499},  // dz = 0: flat is |dx|
        {0, 0, 300, 300, 301},    // the pair with a zero still goes through the cosine of 0
        {250, 0, 0, 250, 250},
        {30000, 0, 30000, 30000, 30000},    // the level pair overflows: both are |dx|
        {0, 30000, 30000, 0, 30000},        // dx = 0 and the full pair overflows: flat 0, full |dalt|
        {30000, 30000, 0, 30000, 30000},    // dz = 0 and the full pair overflows: full |dalt|
        {30000, 5, 30000, 30000, 30117},    // the level pair overflows: dz is dropped
        {20000, 30000, 100, 20078, 20078},  // the full pair overflows: dalt is dropped
        {0, 0, 32511, 32511, 32638},        // the largest lone dz whose division fits
        {0, 0, 32512, 0, 0},                // one more overflows, and dalt is 0
        {0, 0, -32768, 0, 0},
    };
    for (const DistanceCase& c : cases) {
        const Distances d = distance_of(c.dx, c.dalt, c.dz);
        EXPECT_EQ(d.flat, c.flat) << c.dx << ", " << c.dalt << ", " << c.dz;
        EXPECT_EQ(d.full, c.full) << c.dx << ", " << c.dalt << ", " << c.dz;
    }
}

TEST(Distance, LeavesItsResultsInTheGameState) {
    FakeHost host;
    Pc pc{host};
    Game g{pc};
    const Distances d = distance(g, 300, 400, 500);
    EXPECT_EQ(d.flat, 584);
    EXPECT_EQ(g.math.dist_flat, 584);
    EXPECT_EQ(g.math.dist_3d, 705);
}

TEST(DivisionFits, HoldsUpToTheLastSafeMagnitudeForEachCosine) {
    EXPECT_TRUE(division_fits(23039, 181));  // floor(23039 / 128) + 2 = 181
    EXPECT_FALSE(division_fits(23040, 181));
    EXPECT_TRUE(division_fits(32511, 255));
    EXPECT_FALSE(division_fits(32512, 255));
    EXPECT_TRUE(division_fits(0, 2));
    EXPECT_FALSE(division_fits(0, 1));
    EXPECT_TRUE(division_fits(-200, 2));  // |floor(-200 / 128) + 1| + 1 = 2
    EXPECT_FALSE(division_fits(-32768, 255));
}

TEST(Hyp, NeverFitsAMagnitudeOf32768) {
    EXPECT_TRUE(hyp(32768, 0).overflow);
    EXPECT_TRUE(hyp(0, 32768).overflow);
    EXPECT_TRUE(hyp(32768, 32768).overflow);
    const Hypotenuse h = hyp(400, 300);
    EXPECT_FALSE(h.overflow);
    EXPECT_EQ(h.length, 499);
}
}  // namespace

namespace {
// The rules as written, with their divisions, to check the division-free forms against.
uint8_t octant_base_by_division(uint16_t small, uint16_t large) {
    const uint32_t r = ((static_cast<uint32_t>(small) << 16) / large) / 2;
    uint8_t k = 0;
    while (k < 31 && tangent_table[k + 1] <= r) ++k;
    return k;
}

TEST(OctantBase, MatchesTheTableSearchOnTheDividedRatio) {
    for (uint32_t large = 1; large <= 32768; large += (large < 2048 ? 1 : 97)) {
        for (uint32_t small = 0; small < large; small += (large < 2048 ? 1 : 13)) {
            ASSERT_EQ(octant_base(static_cast<uint16_t>(small), static_cast<uint16_t>(large)),
                      octant_base_by_division(static_cast<uint16_t>(small), static_cast<uint16_t>(large)))
                << small << " / " << large;
        }
    }
}

TEST(Hyp, EqualsTheTruncatingDivisionByTheCosineForEveryMagnitude) {
    for (uint32_t m = 1; m <= 32767; ++m) {
        for (uint32_t n = 0; n <= m; n += 1 + m / 80) {  // every angle 0..32 for the larger m
            const Angle8 a = atan8(static_cast<int16_t>(m), static_cast<int16_t>(n));
            const int16_t w = cos8(a);
            const Hypotenuse h = hyp(static_cast<uint16_t>(m), static_cast<uint16_t>(n));
            ASSERT_EQ(h.overflow, !division_fits(static_cast<int32_t>(m), w)) << m << ", " << n;
            if (!h.overflow) {
                ASSERT_EQ(h.length, static_cast<int32_t>(m) * 256 / w) << m << ", " << n;
            }
        }
    }
}
}  // namespace
