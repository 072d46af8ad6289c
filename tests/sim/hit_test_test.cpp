/*
 * Places a probe point near objects and checks which record hit_test strikes, how much life it
 * takes and what it reports. The inputs are the probe fields in turn. The answers come back in
 * turn.hit_found, struck_enemy and struck_low, and in c.player_hit when the player's own record is
 * struck. Records are tried in slot order, and the search ends at the first one inside the box
 * with more than 32 life.
 */
#include "sim/hit_test.h"

#include "sim/combat_fixture.h"

namespace {
struct HitTest : CombatFixture {
    // The player's record is in slot 0 and is searched first, so it is moved out of reach of the
    // probes.
    HitTest() { player_object(w).x = -20000; }
    // hit_test takes no position of its own, so the fields in turn have to be filled before each
    // call.
    void probe(int16_t x, int16_t alt, int16_t z, uint8_t hit_size = 64) {
        turn.probe_x = x;
        turn.probe_alt = alt;
        turn.probe_z = z;
        turn.hit_size = hit_size;
        hit_test(g);
    }
};

struct BoxCase {
    uint8_t kind_code;
    uint8_t hit_size;
    int16_t dx, dalt, dz;
    bool struck;
};

TEST_F(HitTest, StruckOnlyStrictlyInsideTheBoxWhichIsTwiceAsLargeForABalloon) {
    // A difference must be smaller than hit_size on each of the three axes: at size 64, 63 strikes
    // and 64 misses. A balloon doubles the limit to 128, so 127 still strikes.
    const BoxCase cases[] = {
        {kind::kAircraft, 64, 63, 63, 63, true}, {kind::kAircraft, 64, -63, -63, -63, true},
        {kind::kAircraft, 64, 64, 0, 0, false},  {kind::kAircraft, 64, 0, -64, 0, false},
        {kind::kAircraft, 64, 0, 0, 64, false},  {kind::kAircraft, 88, 87, 0, -87, true},
        {kind::kAircraft, 88, 88, 0, 0, false},  {kind::kBalloon, 64, 127, -127, 127, true},
        {kind::kBalloon, 64, 128, 0, 0, false},
    };
    WorldObject& target = place(aircraft(nation::kGerman, 1000, 2000, 3000));
    for (const BoxCase& k : cases) {
        target.kind = k.kind_code;
        // A strike takes at least 1, so starting from 100 any lower life proves it, whichever
        // random byte was drawn.
        target.life = 100;
        probe(static_cast<int16_t>(1000 + k.dx), static_cast<int16_t>(2000 + k.dalt),
              static_cast<int16_t>(3000 + k.dz), k.hit_size);
        EXPECT_EQ(turn.hit_found, k.struck ? 1 : 0)
            << int(k.kind_code) << " " << int(k.hit_size) << " " << k.dx << " " << k.dalt << " " << k.dz;
        EXPECT_EQ(target.life < 100, k.struck);
    }
}

TEST_F(HitTest, DifferencesWrapRoundTheWorldsEdge) {
    place(aircraft(nation::kGerman, -32758, 2000, 0));
    // -32758 - 32767 = -65525, which is 11 in 16 bits; a wider subtraction would miss.
    probe(32767, 2000, 0);  // 11 units away across the wrap
    EXPECT_EQ(turn.hit_found, 1);
}

struct DamageCase {
    uint8_t draw_from;
    uint8_t life, life_left;
    uint8_t struck_low;
};

TEST_F(HitTest, TakesOneTo8LifeByOneRandomByteAndMarksAnEnemyLeftAt56OrLess) {
    // The damage is the low three bits of the byte plus 1: 8Ch gives 4 + 1 = 5. struck_low looks
    // at the life after the loss, so 57 - 1 = 56 sets it and 58 - 1 = 57 does not.
    const DamageCase cases[] = {
        {kDrawDamage1, 57, 56, 1}, {kDrawDamage1, 58, 57, 0},    {kDrawDamage8, 64, 56, 1},
        {kDrawDamage8, 33, 25, 1}, {0, 100, 95, 0} /* 8Ch: 5 */,
    };
    WorldObject& target = place(aircraft(nation::kGerman, 0, 2000, 0));
    for (const DamageCase& k : cases) {
        target.life = k.life;
        draw_next_from(k.draw_from);
        probe(0, 2000, 0);
        EXPECT_EQ(target.life, k.life_left) << int(k.life);
        // Even a target left at 25 keeps its kind, because catching fire is the work of
        // burning_step.
        EXPECT_EQ(target.kind, kind::kAircraft);
        EXPECT_EQ(turn.struck_enemy, 1);
        EXPECT_EQ(turn.struck_low, k.struck_low) << int(k.life);
        EXPECT_EQ(g.math.random_index, k.draw_from + 1);
    }
}

TEST_F(HitTest, OneProbeStrikesOnlyTheFirstStrongEnoughRecordInSlotOrder) {
    // All three records are inside the box. The one at 32 is passed over, the one at 33 takes the
    // hit, and the third is not reached, so just one random byte is used.
    WorldObject& burning = place(aircraft(nation::kGerman, 0, 2000, 0, 32));
    WorldObject& first = place(aircraft(nation::kGerman, 10, 2000, 0, 33));
    WorldObject& second = place(aircraft(nation::kGerman, 0, 2000, 10, 100));
    draw_next_from(kDrawDamage1);
    probe(0, 2000, 0);
    EXPECT_EQ(burning.life, 32);
    EXPECT_EQ(first.life, 32);
    EXPECT_EQ(second.life, 100);
    EXPECT_EQ(g.math.random_index, kDrawDamage1 + 1);
    EXPECT_EQ(c.player_hit, 0);

    probe(0, 4000, 1000);  // nothing there: no draw, and the answers are cleared
    EXPECT_EQ(turn.hit_found, 0);
    EXPECT_EQ(turn.struck_enemy, 0);
    EXPECT_EQ(turn.struck_low, 0);
    EXPECT_EQ(g.math.random_index, kDrawDamage1 + 1);
}

TEST_F(HitTest, ThePlayersOwnRecordCanBeStruckAndTheEnemyIsTheOtherSideOfHisNation) {
    player_object(w).x = 0;
    player_object(w).side_skill = nation::kGerman;
    g.shell.player_nation = nation::kGerman;
    // This aircraft shares the player's position but comes later in slot order, so it must keep
    // its 100.
    place(aircraft(nation::kGerman, 0, 4000, 0));
    draw_next_from(kDrawDamage1);
    probe(0, 4000, 0);
    EXPECT_EQ(player_object(w).life, 159);
    EXPECT_EQ(c.player_hit, 1);
    // The struck record is German and so is the player's nation, so it does not count as an enemy.
    EXPECT_EQ(turn.struck_enemy, 0);
    EXPECT_EQ(w.object_table[1].life, 100);
}
}  // namespace
