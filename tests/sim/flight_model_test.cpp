/*
 * Runs fly_player frame by frame from the fixture's steady level flight, changing a few fields at
 * a time to single out one rule. Within a frame the throttle and pitch give a target speed, the
 * airspeed moves toward it, and the new airspeed decides whether the nose drops in a stall. Damage
 * and fuel act through throttle_limit, and damage also works directly on roll and pitch. Many
 * tests set a high airspeed simply to keep the stall out of their numbers.
 */
#include "math/trig.h"
#include "math/wrap.h"
#include "sim/flight_fixture.h"

namespace {
using FlightModel = FlightFixture;

TEST_F(FlightModel, AirspeedRisesBy3AndSettlesOnTheTarget) {
    f.airspeed = 90;
    fly(1);
    EXPECT_EQ(f.target_speed, 112);
    EXPECT_EQ(f.airspeed, 93);
    fly(6);
    EXPECT_EQ(f.airspeed, 111);
    fly(1);
    EXPECT_EQ(f.airspeed, 112);  // 114 is cut back to the target
    fly(5);
    EXPECT_EQ(f.airspeed, 112);
}

struct TargetCase {
    uint16_t throttle;
    int8_t pitch;
    bool german;
    int16_t target;
};

TEST_F(FlightModel, TargetSpeedFromThrottlePitchAndTheNationsCaps) {
    // The target is throttle / 16, cut to throttle_speed_cap, plus the pitch, then kept between 8
    // and max_airspeed. For a German at 3850 and pitch 64: 240 is cut to 130, plus 64 makes 194,
    // held at 176.
    const TargetCase cases[] = {
        {1800, 0, false, 112}, {3800, 30, false, 190}, {3800, 30, true, 160}, {1800, -64, false, 48},
        {0, -64, false, 8},    {3850, 64, false, 224}, {3850, 64, true, 176}, {2000, 10, true, 135},
    };
    for (const TargetCase& c : cases) {
        f.throttle = c.throttle;
        f.throttle_limit = 3850;
        f.pitch = c.pitch;
        f.roll = 0;
        f.airspeed = 200;
        f.max_airspeed = c.german ? 176 : 250;
        f.throttle_speed_cap = c.german ? 130 : 160;
        fly_player(g);
        EXPECT_EQ(f.target_speed, c.target) << c.throttle << " / " << int(c.pitch) << " / " << c.german;
    }
}

TEST_F(FlightModel, SteepClimbBleedsSpeedUntilTheStallDropsTheNose) {
    f.pitch = -64;
    f.airspeed = 112;
    // The target is 112 - 64 = 48. Each frame takes 3 for being above it and 64 / 8 = 8 for the
    // climb, 11 together.
    const uint16_t expected[] = {101, 90, 79, 68};
    for (uint16_t speed : expected) {
        fly_player(g);
        EXPECT_EQ(f.airspeed, speed);
        EXPECT_EQ(f.pitch, -64);
    }
    fly_player(g);  // 57: at or below the stall speed of 64
    EXPECT_EQ(f.airspeed, 57);
    EXPECT_EQ(f.pitch, -56);
    // 57 - 3 - 7 would be 47, but an airspeed coming down from above stops at its target.
    fly_player(g);  // target 56, and the airspeed stays stalled
    EXPECT_EQ(f.airspeed, 56);
    EXPECT_EQ(f.pitch, -48);
}

struct StallCase {
    int8_t roll, pitch;
    uint16_t airspeed;
    bool stalls;
};

// The throttle holds each airspeed on its target, so only the stall rule moves the nose.
TEST_F(FlightModel, StallsAtOrBelowAStallSpeedRaisedByBankAndDive) {
    // The cases fit a stall speed of 64 + |roll| / 16, plus pitch / 8 when the nose is down; a
    // climb adds nothing. Roll -128 gives 72 and pitch 16 gives 66, each tried at the limit and
    // one above it.
    const StallCase cases[] = {
        {0, 0, 64, true},    {0, 0, 65, false},    {32, 0, 66, true},  {32, 0, 67, false},
        {0, 16, 66, true},   {0, 16, 67, false},   {0, -16, 64, true}, {0, -16, 65, false},
        {-128, 0, 72, true}, {-128, 0, 73, false},
    };
    for (const StallCase& c : cases) {
        f.roll = c.roll;
        f.pitch = c.pitch;
        f.airspeed = c.airspeed;
        // Inverts the target formula: for airspeed 66 and pitch 16, (66 - 16) * 16 = 800, and 800
        // / 16 + 16 is 66 again.
        f.throttle = static_cast<uint16_t>((c.airspeed - c.pitch) * 16);
        fly_player(g);
        EXPECT_EQ(f.airspeed, c.airspeed) << int(c.roll) << " / " << int(c.pitch);
        EXPECT_EQ(f.pitch, c.pitch + (c.stalls ? 8 : 0))
            << int(c.roll) << " / " << int(c.pitch) << " at " << c.airspeed;
    }
}

TEST_F(FlightModel, NoseUpCanLowerTheAirspeedBelowItsTarget) {
    f.throttle = 3800;
    f.pitch = -100;
    // 59 + 3 - 13 = 49. The climb's share comes off before the cut to the target; cutting 62 to 60
    // first would give 47.
    f.airspeed = 59;  // target 160 - 100 = 60, but the climb takes 13 a frame
    fly_player(g);
    EXPECT_EQ(f.target_speed, 60);
    EXPECT_EQ(f.airspeed, 49);
}

TEST_F(FlightModel, AirspeedNeverFallsBelow8EvenWhenAClimbTakesItPastZero) {
    f.throttle = 3800;
    f.pitch = -120;
    f.airspeed = 8;  // 8 + 3 - 15 = -4
    fly_player(g);
    EXPECT_EQ(f.airspeed, 8);
}

struct DamageCase {
    uint8_t life;
    uint16_t throttle_limit;
    int8_t roll_after, pitch_after;
};

TEST_F(FlightModel, DamageTakesPowerAndRollsAndDropsTheNose) {
    // From life 64 down the limit is life * 8. Each frame the roll loses (64 - life) / 2, at most
    // 16, and the pitch gains (64 - life) / 8, at most 4. Life 33 gives 264, 31 / 2 = 15 and 31 /
    // 8 = 3.
    const DamageCase cases[] = {
        {160, 3800, 0, 0}, {65, 3800, 0, 0},  {64, 512, 0, 0},   {63, 504, 0, 0}, {62, 496, -1, 0},
        {56, 448, -4, 1},  {33, 264, -15, 3}, {32, 256, -16, 4}, {1, 8, -16, 4},  {0, 0, -16, 4},
    };
    for (const DamageCase& c : cases) {
        player_object(g.world).life = c.life;
        f.throttle_limit = 3800;
        f.throttle = 3800;
        f.roll = 0;
        f.pitch = 0;
        f.airspeed = 200;
        fly_player(g);
        EXPECT_EQ(f.throttle_limit, c.throttle_limit) << int(c.life);
        EXPECT_EQ(f.roll, c.roll_after) << int(c.life);
        EXPECT_EQ(f.pitch, c.pitch_after) << int(c.life);
    }
}

TEST_F(FlightModel, BadlyDamagedRollsOn16AFrameAndTheNoseIsHeldBelow32) {
    player_object(g.world).life = 20;
    f.airspeed = 250;
    // Neither 100 nor 84 is near enough to 64 for the knife edge to act, so the pitch changes by
    // damage alone: 30 + 4 = 34, then 34 - 8 = 26. An undamaged aircraft may dive as steeply as
    // 64.
    f.roll = 100;
    f.pitch = 30;
    fly_player(g);
    EXPECT_EQ(f.roll, 84);
    EXPECT_EQ(f.pitch, 26);  // 34 is 32 or more: 8 comes off
    fly_player(g);
    EXPECT_EQ(f.roll, 68);
}

TEST_F(FlightModel, FuelBurnsWithTheThrottleAndAnEmptyTankCutsPower) {
    // The test flies about 470 frames, some 4200 units of height at that rate, so it ends well
    // above the ground.
    f.altitude = 9000;  // the powerless glide loses about 9 a frame
    f.fuel = 1000;
    fly_player(g);
    EXPECT_EQ(f.fuel, 993);  // 1800 / 256 = 7
    EXPECT_EQ(f.throttle_limit, 3800);

    f.fuel = 7;  // reaches exactly 0 in this frame: empty
    fly_player(g);
    EXPECT_EQ(f.fuel, 0);
    EXPECT_EQ(f.throttle_limit, 50);
    EXPECT_EQ(f.throttle, 1792);
    // The throttle sinks by 8 a frame while it is above the limit, so from 1792 it passes 56 and
    // stops at 48, below 50. This takes 218 frames. From 1850 it lands exactly on 50 after 225.
    fly(230);
    EXPECT_EQ(f.throttle, 48);
    const int16_t fuel_left = f.fuel;
    fly(10);
    EXPECT_EQ(f.fuel, fuel_left);  // below 256 the throttle burns nothing

    f.throttle = 1850;
    fly(230);
    EXPECT_EQ(f.throttle, 50);
}

TEST_F(FlightModel, ThrottleSinkingToALimitOfZeroStopsAtZero) {
    player_object(g.world).life = 0;
    f.throttle = 10;
    // 10, 2, then 0 instead of -6; the third frame shows that it stays there.
    fly(3);
    EXPECT_EQ(f.throttle, 0);
}

struct KnifeEdgeCase {
    int8_t roll;
    int8_t pitch_change;
};

TEST_F(FlightModel, KnifeEdgeDropsTheNose) {
    // What counts is the distance of the bank from 64 on either side: up to 4 drops the nose by 2,
    // up to 8 by 1, and beyond that not at all. A bank of 59 is 5 away and gives 1.
    const KnifeEdgeCase cases[] = {
        {64, 2}, {-64, 2}, {60, 2}, {68, 2}, {-60, 2}, {59, 1},   {56, 1},
        {72, 1}, {-72, 1}, {55, 0}, {73, 0}, {0, 0},   {-128, 0},
    };
    for (const KnifeEdgeCase& c : cases) {
        f.roll = c.roll;
        f.pitch = 0;
        f.airspeed = 200;
        fly_player(g);
        EXPECT_EQ(f.pitch, c.pitch_change) << int(c.roll);
    }
}

TEST_F(FlightModel, LeftKnifeEdgeTurnsBy8AFrame) {
    f.roll = 64;
    f.airspeed = 200;
    fly_player(g);
    EXPECT_EQ(f.heading, 184);
    EXPECT_EQ(f.pitch, 2);
    // The pitch is not reset, so the second frame's drop of 2 adds to the first.
    f.roll = -64;
    fly_player(g);
    EXPECT_EQ(f.heading, 192);
    EXPECT_EQ(f.pitch, 4);
}

struct TurnCase {
    int8_t roll;
    int8_t change;
};

TEST(TurnRate, IsAsymmetricAndFastestAtAQuarterTurnOfBank) {
    // The values fit roll / 8 rounded toward minus infinity, with the sign turned; past 8 eighths
    // the size is 16 less that number. The rounding makes the two sides differ: 7 gives 0 but -7
    // gives 1, and 100 gives 16 - 12 = 4 where -100 gives 16 - 13 = 3.
    const TurnCase cases[] = {
        {0, 0},  {1, 0},  {7, 0},  {8, -1}, {63, -7}, {64, -8}, {65, -8},  {100, -4}, {120, -1}, {127, -1},
        {-1, 1}, {-7, 1}, {-8, 1}, {-9, 2}, {-64, 8}, {-65, 7}, {-100, 3}, {-127, 0}, {-128, 0},
    };
    for (const TurnCase& c : cases) EXPECT_EQ(turn_rate(c.roll), c.change) << int(c.roll);
}

TEST_F(FlightModel, PitchIsHeldAt64AndStraightDownMovesNowhere) {
    // 62 + 8 for the stall + 2 for the knife edge would be 72.
    f.pitch = 62;  // the stall and the knife edge would take it past 64
    f.roll = 64;
    f.airspeed = 40;
    fly_player(g);
    EXPECT_EQ(f.pitch, 64);

    f.roll = 0;
    f.airspeed = 200;
    const int16_t x = f.pos_x, z = f.pos_z, alt = f.altitude;
    // The height lost in a dive is scaled by the cosine of the pitch as well as the sine, and at
    // 64, a quarter turn, the cosine is 0. So not even the altitude changes.
    fly_player(g);
    EXPECT_EQ(f.pitch, 64);
    EXPECT_EQ(f.pos_x, x);
    EXPECT_EQ(f.pos_z, z);
    EXPECT_EQ(f.altitude, alt);
}

TEST_F(FlightModel, ClimbGainsMoreHeightThanADiveLoses) {
    f.throttle = 3800;  // t = 160
    f.heading = 0;
    f.pitch = -32;
    f.airspeed = 128;  // = target: no change, a quarter of 32
    fly_player(g);
    EXPECT_EQ(f.altitude, 5000 + 22);
    EXPECT_EQ(f.pos_x, 21);  // 22 along the heading at 255
    EXPECT_EQ(f.pos_z, 0);

    f.pitch = 32;
    f.airspeed = 192;  // quarter 48: down 34, then by the cosine 24
    fly_player(g);
    EXPECT_EQ(f.altitude, 5022 - 24);
    EXPECT_EQ(f.pos_x, 21 + 32);
}

TEST_F(FlightModel, HeadingsMoveAlongCosineAndMinusSine) {
    f.airspeed = 112;  // quarter 28, 27 of it horizontal
    f.heading = 64;
    fly_player(g);
    EXPECT_EQ(f.pos_x, 0);
    EXPECT_EQ(f.pos_z, -27);
    f.heading = 192;
    fly_player(g);
    EXPECT_EQ(f.pos_x, 0);
    EXPECT_EQ(f.pos_z, -27 + 26);  // the products round toward minus infinity
}

TEST_F(FlightModel, FillsViewTrigAndCopiesThePositionIntoTheOwnRecord) {
    f.roll = 20;
    // Roll 20 turns the heading from 10 to 8 during the frame, so comparing with f.heading
    // afterwards proves that the sine is taken from the new heading.
    f.heading = 10;
    fly_player(g);
    EXPECT_EQ(g.math.view_trig.sin_heading, sin8(f.heading));
    EXPECT_EQ(g.math.view_trig.cos_roll, cos8(20));
    EXPECT_EQ(g.math.view_trig.cos_pitch, cos8(as_unsigned(f.pitch)));
    const WorldObject& me = player_object(g.world);
    EXPECT_EQ(me.x, f.pos_x);
    EXPECT_EQ(me.alt, f.altitude);
    EXPECT_EQ(me.z, f.pos_z);
}

TEST_F(FlightModel, CeilingHoldsAt9900) {
    f.altitude = 9890;
    // The climb would gain about 50 units and pass 9900; the record must receive the held
    // altitude, not the raw one.
    f.pitch = -40;
    f.airspeed = 250;
    fly_player(g);
    EXPECT_EQ(f.altitude, 9900);
    EXPECT_EQ(player_object(g.world).alt, 9900);
}
}  // namespace
