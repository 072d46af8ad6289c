/*
 * Drives the fire and smoke rules one frame at a time on objects that the fixture places behind
 * the player's record. burning_step sets a weak aircraft or balloon on fire, runs its life down to
 * zero, picks its picture and counts the loss; on some frames it also adds puffs to the smoke
 * table. smoke_step ages those puffs and closes the table over spent ones. Both work on
 * w.smoke_table and w.smoke_count, so each test calls only one of them and its numbers stay
 * undisturbed.
 */
#include "sim/burning.h"

#include "sim/combat_fixture.h"
#include "sim/hit_test.h"
#include "sim/smoke.h"

namespace {
struct Burning : CombatFixture {
    // Frames that make no smoke, so that only the burning is seen.
    Burning() { g.shell.frame_count = 0; }
};

TEST_F(Burning, AnAircraftLeftAt25ByAHitBurnsThroughItsStagesAndCountsAsAKillOnItsLastFrame) {
    WorldObject& enemy = place(aircraft(nation::kGerman | 1 << 1, 500, 3000, 700, 33));
    enemy.heading = 77;
    enemy.roll = 20;
    enemy.pitch = 250;
    turn.probe_x = 500;
    turn.probe_alt = 3000;
    turn.probe_z = 700;
    turn.hit_size = 64;
    draw_next_from(kDrawDamage8);
    // 33 is the lowest life hit_test still strikes and 8 the most it takes, so 25 is the lowest
    // life a hit can leave. The hit does not change the kind; that waits for burning_step.
    hit_test(g);
    ASSERT_EQ(enemy.life, 25);
    c.pilot_kills = 7;

    burning_step(g);
    EXPECT_EQ(enemy.kind, kind::kEffect);
    EXPECT_EQ(enemy.bank, 15);
    EXPECT_EQ(enemy.heading, 0);
    EXPECT_EQ(enemy.speed, 16);
    EXPECT_EQ(enemy.roll, 0);
    EXPECT_EQ(enemy.pitch, 128);
    EXPECT_EQ(enemy.life, 24);
    EXPECT_EQ(enemy.side_skill, nation::kGerman | 1 << 1);

    // 23 steps, taking the life from 24 to 1; no loss may be counted while any life is left.
    for (uint8_t life = 24; life >= 2; --life) burning_step(g);
    EXPECT_EQ(enemy.life, 1);
    EXPECT_EQ(c.mission_kills, 0);
    burning_step(g);
    EXPECT_EQ(enemy.life, 0);
    EXPECT_EQ(enemy.bank, 17);
    EXPECT_EQ(c.mission_kills, 1);
    EXPECT_EQ(c.pilot_kills, 8);
    EXPECT_EQ(c.balloons_destroyed, 0);
    EXPECT_EQ(c.friendly_lost, 0);
    burning_step(g);  // gone: counted once
    EXPECT_EQ(c.mission_kills, 1);
}

TEST_F(Burning, EachStageOfTheFireHasItsPicture) {
    struct Stage {
        uint8_t life;
        uint16_t bank;
    };
    const Stage stages[] = {{32, 16}, {29, 16}, {28, 15}, {25, 15}, {24, 14},
                            {11, 14}, {10, 18}, {5, 18},  {4, 17},  {2, 17}};
    WorldObject& r = place(aircraft(nation::kGerman, 0, 3000, 0));
    for (const Stage& s : stages) {
        // The picture follows the life on entry, before the step takes 1 off: 25 shows bank 15
        // although the step leaves 24, whose own picture is 14.
        r.life = s.life;
        burning_step(g);
        EXPECT_EQ(r.bank, s.bank) << int(s.life);
    }
}

struct LossCase {
    uint8_t kind_code, side;
    uint8_t mission_kills, balloons_destroyed, friendly_lost;
};

TEST_F(Burning, TheEndOfAFireCountsByTheSideOfTheObjectAndAsABalloonIfItWasOne) {
    const LossCase cases[] = {
        {kind::kEffect, nation::kGerman, 1, 0, 0},
        {kind::kEffect, nation::kBritish, 0, 0, 1},
        {kind::kDyingBalloon, nation::kGerman, 1, 1, 0},
        {kind::kDyingBalloon, nation::kBritish, 0, 1, 1},
    };
    WorldObject& r = place({});
    for (const LossCase& k : cases) {
        // With life 1 a single step ends the fire and reaches the count. The assignment goes
        // through the reference into the table slot, and clearing c keeps one case's counts out of
        // the next.
        r = balloon(k.side, 0, 3000, 0, 1);
        r.kind = k.kind_code;
        c = {};
        burning_step(g);
        EXPECT_EQ(c.mission_kills, k.mission_kills) << int(k.kind_code) << " " << int(k.side);
        EXPECT_EQ(c.pilot_kills, k.mission_kills);
        EXPECT_EQ(c.balloons_destroyed, k.balloons_destroyed) << int(k.kind_code) << " " << int(k.side);
        EXPECT_EQ(c.friendly_lost, k.friendly_lost) << int(k.kind_code) << " " << int(k.side);
    }
}

TEST_F(Burning, ADamagedBalloonBurnsDownBy3AFrameAndCatchesFireBelow33) {
    WorldObject& b = place(balloon(nation::kGerman, 0, 800, 0, 60));
    // 60 - 9 * 3 = 33, which is not yet below 33, so the tenth step still takes 3. The eleventh
    // finds 30, starts the fire and takes only 1.
    for (int step = 0; step < 9; ++step) burning_step(g);
    EXPECT_EQ(b.life, 33);
    EXPECT_EQ(b.kind, kind::kBalloon);
    burning_step(g);
    EXPECT_EQ(b.life, 30);  // the tenth step
    EXPECT_EQ(b.kind, kind::kBalloon);
    burning_step(g);
    EXPECT_EQ(b.kind, kind::kDyingBalloon);
    EXPECT_EQ(b.speed, 16);
    EXPECT_EQ(b.life, 29);

    WorldObject& undamaged = place(balloon(nation::kGerman, 0, 800, 0, 65));
    WorldObject& damaged_aircraft = place(aircraft(nation::kGerman, 0, 800, 0, 64));
    burning_step(g);
    EXPECT_EQ(undamaged.life, 65);
    EXPECT_EQ(damaged_aircraft.life, 64);  // aircraft only smoke and sink
}

TEST_F(Burning, DamagedAircraftAndThePlayerAtLife64OrLessSmokeEveryFourthFrame) {
    place(aircraft(nation::kGerman, 100, 200, 300, 64));
    place(aircraft(nation::kGerman, 1, 2, 3, 65));
    player_object(w).life = 64;
    // Only the flight state gets this x, not the player's record, so a puff at -7 shows which of
    // the two supplies its position.
    w.flight.pos_x = -7;
    for (uint16_t frame = 0; frame < 8; ++frame) {
        g.shell.frame_count = frame;
        burning_step(g);
    }
    ASSERT_EQ(w.smoke_count, 4);  // frames 3 and 7, the player first
    const WorldObject& mine = w.smoke_table[0];
    const WorldObject& its = w.smoke_table[1];
    EXPECT_EQ(mine.life, 12);
    EXPECT_EQ(mine.kind, kind::kEffect);
    EXPECT_EQ(mine.x, -7);
    EXPECT_EQ(mine.alt, 4000);
    EXPECT_EQ(its.x, 100);
    EXPECT_EQ(its.alt, 200);
    EXPECT_EQ(its.z, 300);

    // One place is left for two smoking aircraft, and 11 is the next smoking frame after 3 and 7.
    w.smoke_count = 24;
    g.shell.frame_count = 11;
    burning_step(g);
    EXPECT_EQ(w.smoke_count, 25);  // the 25th puff is made, the 26th is not
    EXPECT_EQ(w.smoke_table[24].x, -7);
}

TEST_F(Burning, APuffGrowsThroughBanks8To11OverTwelveFramesAndIsThenRemoved) {
    g.shell.frame_count = 3;
    make_smoke_puff(g, 5, 6, 7);
    ASSERT_EQ(w.smoke_count, 1);
    // The pictures last 3, 4, 3 and 2 frames, 12 in all, which uses up the puff's life. The spent
    // entry stays in the count until the next step removes it.
    const uint16_t banks[] = {8, 8, 8, 9, 9, 9, 9, 10, 10, 10, 11, 11};
    for (uint16_t bank_entry : banks) {
        smoke_step(g);
        EXPECT_EQ(w.smoke_table[0].bank, bank_entry);
    }
    EXPECT_EQ(w.smoke_table[0].life, 0);
    EXPECT_EQ(w.smoke_count, 1);
    smoke_step(g);
    EXPECT_EQ(w.smoke_count, 0);
}

TEST_F(Burning, ClosingUpAFullSmokeTableLeavesItsEndWordInPlace) {
    for (int i = 0; i < 25; ++i) {
        w.smoke_table[i].life = 12;
        w.smoke_table[i].x = static_cast<int16_t>(i);
    }
    w.smoke_count = 25;
    w.smoke_table[3].life = 0;
    // Entries 4 to 24 move down by one and the vacated last entry gets life 0. The end word must
    // stay in entry 25; shifted along with the puffs, it would cost the table a place.
    smoke_step(g);
    EXPECT_EQ(w.smoke_count, 24);
    EXPECT_EQ(w.smoke_table[3].x, 4);
    EXPECT_EQ(w.smoke_table[23].x, 24);
    EXPECT_EQ(w.smoke_table[24].life, 0);
    EXPECT_FALSE(is_table_end(w.smoke_table[24]));
    EXPECT_TRUE(is_table_end(w.smoke_table[25]));
}
}  // namespace
