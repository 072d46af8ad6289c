/*
 * Checks that random_byte returns the table byte at g.math.random_index and then moves the index
 * on by one, from 255 back to 0.
 */
#include "math/random.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "math/random_table.h"
#include "pc/pc.h"
#include "support/fake_host.h"

namespace {
// Members are built in the order declared, and each needs the one before it: pc takes host, g
// takes pc.
struct RandomFixture : ::testing::Test {
    FakeHost host;
    Pc pc{host};
    Game g{pc};
};

TEST_F(RandomFixture, ReadsTheTableInOrderFromTheSeed) {
    g.math.random_index = 0;
    EXPECT_EQ(random_byte(g), 0x8C);
    EXPECT_EQ(random_byte(g), 0x9B);
    EXPECT_EQ(random_byte(g), 0x94);
    EXPECT_EQ(g.math.random_index, 3);
    g.math.random_index = 0x80;
    EXPECT_EQ(random_byte(g), 0x87);
    g.math.random_index = 0xAF;
    EXPECT_EQ(random_byte(g), 0x00);
}

TEST_F(RandomFixture, ContinuesWithIndexZeroAfter255) {
    g.math.random_index = 255;
    EXPECT_EQ(random_byte(g), 0x5A);
    EXPECT_EQ(g.math.random_index, 0);
    EXPECT_EQ(random_byte(g), 0x8C);
}

TEST_F(RandomFixture, AFullCycleReturnsEveryTableByteOnce) {
    g.math.random_index = 77;
    // The mask wraps the expected index as the game's does: at i = 179, 77 + 179 = 256 becomes 0.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(random_byte(g), random_table[(77 + i) & 255]);
    EXPECT_EQ(g.math.random_index, 77);
}
}  // namespace
