#include "sim/object_motion.h"

#include "sim/combat_fixture.h"

namespace {
using ObjectMotion = CombatFixture;

struct StepCase {
    uint8_t heading, speed, roll, pitch;
    int16_t dx, dalt, dz;
    uint8_t new_heading;
};

TEST_F(ObjectMotion, MovesAQuarterOfItsSpeedInTheMirroredSenseAndTurnsWithItsRoll) {
    const StepCase cases[] = {
        {0, 100, 0, 0, 23, 0, 0, 0},      // 25 units, twice cut by cos 0 = 255
        {64, 100, 0, 0, 0, 0, 23, 64},    // heading 64 goes toward +z, the mirror of the player's sense
        {0, 100, 0, 32, 16, -13, 0, 0},   // a dive loses only sin x cos of its step
        {0, 100, 0, 224, 16, 17, 0, 0},   // a climb gains the whole sin
        {0, 100, 0, 64, 0, 0, 0, 0},      // straight down goes nowhere
        {0, 16, 0, 128, -4, 0, 0, 0},     // a burning object drifts toward -x at its altitude
        {0, 100, 16, 0, 23, 0, -2, 254},  // roll 16 lowers the heading by 2 before the step
        {0, 100, 7, 0, 23, 0, 0, 0},      // a bank of 1..7 one way does not turn
        {0, 100, 255, 0, 23, 0, 0, 1},    // ... one of 1..7 the other way turns by 1
        {0, 100, 64, 0, 23, 0, -5, 248},  // the fastest turns, at a bank of 64 either way
        {0, 100, 192, 0, 23, 0, 4, 8},
    };
    WorldObject& m = place({});
    for (const StepCase& k : cases) {
        WorldObject r = aircraft(nation::kGerman, 1000, 2000, -1000);
        r.heading = k.heading;
        r.speed = k.speed;
        r.roll = k.roll;
        r.pitch = k.pitch;
        m = r;
        move_objects(g);
        EXPECT_EQ(m.x - 1000, k.dx) << int(k.heading) << " " << int(k.roll) << " " << int(k.pitch);
        EXPECT_EQ(m.alt - 2000, k.dalt) << int(k.heading) << " " << int(k.roll) << " " << int(k.pitch);
        EXPECT_EQ(m.z + 1000, k.dz) << int(k.heading) << " " << int(k.roll) << " " << int(k.pitch);
        EXPECT_EQ(m.heading, k.new_heading);
        EXPECT_EQ(m.roll, k.roll);
        EXPECT_EQ(m.pitch, k.pitch);
    }
}

TEST_F(ObjectMotion, ReachingTheGroundStrongStartsBurningAndSpeedZeroNeverMoves) {
    WorldObject& low = place(aircraft(nation::kGerman, 0, 0, 0, 32));
    WorldObject& under = place(aircraft(nation::kGerman, 0, -5, 0, 200));
    WorldObject& weak = place(aircraft(nation::kGerman, 0, 0, 0, 31));
    WorldObject& above = place(aircraft(nation::kGerman, 500, 1, 0, 100));
    WorldObject& moored = place(balloon(nation::kGerman, 300, 0, 0, 100));
    WorldObject& gone = place(aircraft(nation::kGerman, 700, 0, 0, 0));
    move_objects(g);
    for (const WorldObject* r : {&low, &under}) {
        EXPECT_EQ(r->life, 31);
        EXPECT_EQ(r->kind, kind::kEffect);
    }
    EXPECT_EQ(weak.life, 31);
    EXPECT_EQ(weak.kind, kind::kAircraft);  // already burning: left alone
    EXPECT_EQ(above.life, 100);
    EXPECT_EQ(above.x, 523);
    EXPECT_EQ(moored.kind, kind::kEffect);  // a balloon on the ground burns too, but is not moved
    EXPECT_EQ(moored.life, 31);
    EXPECT_EQ(moored.x, 300);
    EXPECT_EQ(gone.life, 0);
    EXPECT_EQ(gone.x, 700);
    EXPECT_EQ(gone.kind, kind::kAircraft);
}
}  // namespace
