/*
 * Checks flak_step by choosing where in the random table it starts to draw, which fixes the whole
 * chain of bytes. The first byte decides whether a burst comes, three more place it around the
 * player, and a fifth is drawn for the damage only if it strikes. The position and pitch come from
 * w.flight, the life from the player's record. How far random_index has moved shows how many of
 * these stages ran.
 */
#include "sim/flak.h"

#include "math/wrap.h"
#include "sim/combat_fixture.h"

namespace {
struct Flak : CombatFixture {
    WorldObject& burst = w.flak_burst[0];
    Flak() {
        w.flight.pos_x = 1000;
        w.flight.pos_z = -2000;
        player_object(w).life = 100;
    }
};

struct ChanceCase {
    int16_t altitude;
    uint8_t draw_from;
    bool burst;
    uint8_t draws;
};

TEST_F(Flak, ABurstComesWithTheChanceAltitudeOver32In256AndNoneFrom8192Up) {
    // The byte must be below altitude / 32: at 31 that is 0, which no byte can be below, and at 32
    // it is 1, which only 00h passes. At 4096 it is 128, so 36h (54) passes and 8Ch (140) does
    // not.
    const ChanceCase cases[] = {
        {0, 223, false, 1},                            // byte 00h is not below 0
        {31, 223, false, 1},   {32, 223, true, 5},     // it strikes: one byte more for the damage
        {4096, 0, false, 1},                           // 8Ch against 128
        {4096, 4, true, 4},                            // 36h
        {8191, 78, false, 1},                          // FFh against 255
        {8191, 79, true, 4},   {8192, 223, false, 0},  // no byte is even drawn
        {9900, 223, false, 0},
    };
    for (const ChanceCase& k : cases) {
        w.flight.altitude = k.altitude;
        // A burst left from an earlier frame must go out when no new one comes, even at heights
        // where no byte is drawn.
        burst.life = 2;
        draw_next_from(k.draw_from);
        flak_step(g);
        EXPECT_EQ(burst.life, k.burst ? 2 : 0) << k.altitude << " " << int(k.draw_from);
        EXPECT_EQ(burst.kind, kind::kEffect);
        EXPECT_EQ(burst.bank, bank::kFlakBurst);
        EXPECT_EQ(g.math.random_index, wrap_u8(k.draw_from + k.draws))
            << k.altitude << " " << int(k.draw_from);
    }
}

struct StrikeCase {
    uint8_t draw_from;
    int16_t ox, oalt, oz;
    uint8_t life_left;
    int8_t pitch;
};

TEST_F(Flak, ABurstWithin79UnitsOnEveryAxisCostsABritishPilot1To16AndJoltsHisPitch) {
    const StrikeCase cases[] = {
        {21, -76, 34, 16, 99, 2},    // bytes 77h, ADh, 91h, 04h, then 40h: damage 1 pushes the nose down
        {16, -4, 52, 4, 96, -2},     // damage 4 lifts it
        {223, 72, 2, -36, 84, -2},   // damage 16
        {4, -112, 72, -24, 100, 0},  // 112 units off along x: no strike
    };
    w.flight.altitude = 4000;
    for (const StrikeCase& k : cases) {
        // Strikes add up, so life and pitch start afresh in each case. At altitude 4000 the chance
        // byte must be below 125; 77h, which is 119, just passes.
        player_object(w).life = 100;
        w.flight.pitch = 0;
        draw_next_from(k.draw_from);
        flak_step(g);
        ASSERT_EQ(burst.life, 2) << int(k.draw_from);
        EXPECT_EQ(burst.x, 1000 + k.ox) << int(k.draw_from);
        EXPECT_EQ(burst.alt, 4000 + k.oalt) << int(k.draw_from);
        EXPECT_EQ(burst.z, -2000 + k.oz) << int(k.draw_from);
        EXPECT_EQ(turn.probe_x, burst.x);
        EXPECT_EQ(turn.probe_alt, burst.alt);
        EXPECT_EQ(turn.probe_z, burst.z);
        EXPECT_EQ(player_object(w).life, k.life_left) << int(k.draw_from);
        EXPECT_EQ(w.flight.pitch, k.pitch) << int(k.draw_from);
    }
}

TEST_F(Flak, TheDamageStopsAtZeroAndNeverReachesAGermanPilot) {
    w.flight.altitude = 4000;
    // 10 - 16 would wrap to 250 in a byte, so the loss has to stop at 0.
    player_object(w).life = 10;
    draw_next_from(223);  // damage 16
    flak_step(g);
    EXPECT_EQ(player_object(w).life, 0);
    EXPECT_EQ(player_object(w).kind, kind::kAircraft);

    g.shell.player_nation = nation::kGerman;
    player_object(w).life = 100;
    w.flight.pitch = 0;
    draw_next_from(223);
    flak_step(g);
    EXPECT_EQ(burst.life, 2);
    EXPECT_EQ(player_object(w).life, 100);
    EXPECT_EQ(w.flight.pitch, 0);
    EXPECT_EQ(g.math.random_index, 223 + 4);  // the damage byte is not drawn
}
}  // namespace
