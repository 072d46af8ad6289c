#include "sim/opponents.h"

#include "math/wrap.h"
#include "sim/combat_fixture.h"

namespace {
constexpr uint8_t kGermanSkill0 = nation::kGerman;
constexpr uint8_t kGermanSkill1 = nation::kGerman | 1 << 1;
constexpr uint8_t kGermanSkill2 = nation::kGerman | 2 << 1;

struct Opponents : CombatFixture {
    // The player far off, so that only what a case places is in reach.
    Opponents() {
        player_object(w).x = -20000;
        w.flight.pos_x = -20000;
    }
    // A target that does not shoot back (and so does not search for targets of its own).
    WorldObject& place_unarmed(WorldObject r) {
        r.rounds = 0;
        return place(r);
    }
};

struct TargetCase {
    int16_t british_x;  // a British aircraft on the shooter's line; the player is as far behind it
    uint8_t target;
    int8_t roll;
};

TEST_F(Opponents, TheNearestOtherSideObjectIsTheTargetAndTiesGoToTheLaterRecord) {
    player_object(w).x = 0;
    WorldObject& shooter = place(aircraft(kGermanSkill1, 1000, 4000, 0));
    place_unarmed(aircraft(nation::kGerman, 1001, 4000, 0));      // own side: never a target
    place_unarmed(aircraft(nation::kBritish, 1002, 4000, 0, 0));  // gone: never a target
    WorldObject& british = place_unarmed(aircraft(nation::kBritish, 0, 4000, 0));
    const TargetCase cases[] = {
        {2000, 4, 0},   // as far as the player: the later record, dead ahead
        {2001, 0, -4},  // the player behind: a bearing of -128 compares below the heading
        {1999, 4, 0},
    };
    for (const TargetCase& k : cases) {
        british.x = k.british_x;
        shooter.roll = 0;
        steer_opponents(g);
        EXPECT_EQ(turn.nearest_target, k.target) << k.british_x;
        EXPECT_EQ(as_signed(shooter.roll), k.roll) << k.british_x;
    }
    EXPECT_EQ(w.enemy_bullet_count, 0);  // nothing within 512
}

TEST_F(Opponents, WithNoLiveObjectOfTheOtherSideTheLastTargetFoundIsSteeredFor) {
    WorldObject& wingman = place(aircraft(nation::kBritish, 1000, 4000, 1000));
    place_unarmed(aircraft(nation::kGerman, 1300, 4000, 700, 0));  // shot down: its record stays
    turn.nearest_target = 2;                                     // left by an earlier search
    steer_opponents(g);
    EXPECT_EQ(turn.nearest_distance, 0xFFFF);
    EXPECT_EQ(turn.nearest_target, 2);
    EXPECT_EQ(wingman.roll, 4);  // toward bearing 32
}

struct ConeCase {
    int16_t dx, dalt, dz;
    bool fires;
};

TEST_F(Opponents, FiresAtEachTargetWithin512UnitsAndTheConeOfBearing12AndElevation16) {
    const ConeCase cases[] = {
        {512, 0, 0, true},    {513, 0, 0, false},     // full distance
        {400, 0, -122, true}, {400, 0, -133, false},  // bearing +12, +13
        {400, 0, 122, true},  {-400, 0, 0, false},    // bearing -12; dead astern
        {400, -166, 0, true}, {400, -178, 0, false},  // elevation +16 (below), +17
        {400, 166, 0, true},  {400, 178, 0, false},   // elevation -16 (above), -17
    };
    WorldObject& shooter = place(aircraft(kGermanSkill1, 5000, 4000, 5000));
    WorldObject& target = place_unarmed(aircraft(nation::kBritish, 0, 0, 0));
    for (const ConeCase& k : cases) {
        shooter.rounds = 255;
        shooter.pitch = 0;  // the last case's steering is undone
        shooter.roll = 0;
        target.x = static_cast<int16_t>(5000 + k.dx);
        target.alt = static_cast<int16_t>(4000 + k.dalt);
        target.z = static_cast<int16_t>(5000 + k.dz);
        w.enemy_bullet_count = 0;
        steer_opponents(g);
        EXPECT_EQ(w.enemy_bullet_count, k.fires ? 1 : 0) << k.dx << " " << k.dalt << " " << k.dz;
        EXPECT_EQ(shooter.rounds, k.fires ? 254 : 255);
    }
}

TEST_F(Opponents, AShotCarriesTheShootersAimAndHitSizeAndUsesOneOfItsRounds) {
    WorldObject& shooter = place(aircraft(kGermanSkill2, 1000, 4000, 1000));
    shooter.heading = 10;  // -10 in the player's sense
    shooter.pitch = 3;
    shooter.rounds = 1;
    place_unarmed(aircraft(nation::kBritish, 1300, 4000, 1000));
    place_unarmed(aircraft(nation::kBritish, 1300, 4000, 1050));
    steer_opponents(g);
    ASSERT_EQ(w.enemy_bullet_count, 1);  // two targets in the cone, one round
    EXPECT_EQ(shooter.rounds, 0);
    EXPECT_EQ(shooter.side_skill, kGermanSkill2);
    const WorldObject& b = w.enemy_bullet_table[0];
    EXPECT_EQ(b.life, 6);
    EXPECT_EQ(b.kind, kind::kEffect);
    EXPECT_EQ(b.x, 1000);
    EXPECT_EQ(b.alt, 4000);
    EXPECT_EQ(b.z, 1000);
    EXPECT_EQ(b.heading, 246);
    EXPECT_EQ(b.speed, 0xFF);
    EXPECT_EQ(b.roll, 0);
    EXPECT_EQ(b.pitch, 3);
    EXPECT_EQ(b.rounds, 64 + 8 * 2);
    EXPECT_EQ(b.side_skill, 0);
    EXPECT_EQ(b.bank, bank::kBullet);

    steer_opponents(g);  // no rounds left: flown passively from now on
    EXPECT_EQ(w.enemy_bullet_count, 1);
}

TEST_F(Opponents, TheTwentySixthOpponentBulletIsRefusedAndCostsNoRound) {
    WorldObject& shooter = place(aircraft(kGermanSkill1, 1000, 4000, 1000));
    place_unarmed(aircraft(nation::kBritish, 1300, 4000, 1000));
    w.enemy_bullet_count = 24;
    steer_opponents(g);
    EXPECT_EQ(w.enemy_bullet_count, 25);
    EXPECT_EQ(shooter.rounds, 254);
    steer_opponents(g);
    EXPECT_EQ(w.enemy_bullet_count, 25);
    EXPECT_EQ(shooter.rounds, 254);
}

struct ParityCase {
    uint8_t side_skill;
    uint16_t frame_count;
    bool steers;
};

TEST_F(Opponents, ASkillZeroPilotSteersOnEvenFramesOnlyButFiresOnEveryFrame) {
    const ParityCase cases[] = {{kGermanSkill0, 7, false},
                                {kGermanSkill0, 8, true},
                                {kGermanSkill1, 7, true},
                                {kGermanSkill0, 0, true}};
    WorldObject& shooter = place(aircraft(kGermanSkill0, 1000, 4000, 1000));
    place_unarmed(aircraft(nation::kBritish, 1300, 3900, 970));  // ahead, a little below and to the left
    for (const ParityCase& k : cases) {
        shooter.side_skill = k.side_skill;
        shooter.roll = 0;
        shooter.pitch = 0;
        w.enemy_bullet_count = 0;
        g.shell.frame_count = k.frame_count;
        steer_opponents(g);
        EXPECT_EQ(w.enemy_bullet_count, 1) << int(k.side_skill) << " " << k.frame_count;
        EXPECT_EQ(shooter.roll, k.steers ? 4 : 0) << int(k.side_skill) << " " << k.frame_count;
        EXPECT_EQ(shooter.pitch, k.steers ? 2 : 0) << int(k.side_skill) << " " << k.frame_count;
    }
}

struct AttitudeCase {
    uint8_t life, heading, roll, pitch;
    int16_t target_dx, target_dalt, target_dz;
    int8_t new_roll, new_pitch;
};

TEST_F(Opponents, RollAndPitchStepTowardTheTargetWithinTheirLimits) {
    const AttitudeCase cases[] = {
        {100, 0, 0, 0, 300, 0, -300, 4, 0},  // bearing 32 above the heading 0
        {100, 0, 30, 0, 300, 0, -300, 32, 0},
        {100, 0, 0, 0, 300, 0, 300, -4, 0},
        {100, 0, 0, 0, 300, -300, 0, 0, 2},    // below: nose down
        {100, 0, 0, 0, 300, 300, 0, 0, -2},    // above: nose up
        {100, 0, 0, 31, 300, -300, 0, 0, 32},  // 33 is cut back to 32
        {64, 0, 0, 0, 300, 300, 0, 0, 1},      // damaged: sinks whatever it aims at
        {20, 0, 0, 40, 300, 300, 0, 0, 41},    // burning: no limit on the pitch
        // Heading 120 in the player's sense, target at bearing 136 (-120): 16 the short way round, but
        // as signed bytes -120 is below 120, so it turns the long way.
        {100, 136, 0, 0, -300, 0, 60, -4, 0},
    };
    WorldObject& shooter = place(aircraft(kGermanSkill1, 1000, 4000, 1000));
    WorldObject& target = place_unarmed(aircraft(nation::kBritish, 0, 0, 0));
    for (const AttitudeCase& k : cases) {
        shooter.life = k.life;
        shooter.heading = k.heading;
        shooter.roll = k.roll;
        shooter.pitch = k.pitch;
        target.x = static_cast<int16_t>(1000 + k.target_dx);
        target.alt = static_cast<int16_t>(4000 + k.target_dalt);
        target.z = static_cast<int16_t>(1000 + k.target_dz);
        steer_opponents(g);
        EXPECT_EQ(as_signed(shooter.roll), k.new_roll) << int(k.life) << " " << int(k.heading);
        EXPECT_EQ(as_signed(shooter.pitch), k.new_pitch) << int(k.life) << " " << int(k.heading);
    }
}

struct PassiveCase {
    WorldObject record;
    uint8_t new_pitch;
};

TEST_F(Opponents, BalloonsAndUnarmedAircraftOnlySinkOnceDamaged) {
    WorldObject unarmed = aircraft(nation::kGerman, 1300, 4000, 1000, 60);
    unarmed.rounds = 0;
    unarmed.roll = 0;
    WorldObject burning_balloon = balloon(nation::kGerman, 1300, 4000, 1000, 20);
    burning_balloon.kind = kind::kDyingBalloon;
    burning_balloon.pitch = 128;
    const PassiveCase cases[] = {
        {balloon(nation::kGerman, 1300, 4000, 1000, 65), 0},
        {balloon(nation::kGerman, 1300, 4000, 1000, 64), 1},
        {unarmed, 1},
        {burning_balloon, 129},
    };
    place_unarmed(aircraft(nation::kBritish, 1000, 4000, 1000));  // in every passive object's sights
    for (const PassiveCase& k : cases) {
        WorldObject& r = place(k.record);
        steer_opponents(g);
        EXPECT_EQ(r.pitch, k.new_pitch) << int(k.record.life);
        EXPECT_EQ(r.roll, 0);
        EXPECT_EQ(r.rounds, k.record.rounds);
        EXPECT_EQ(w.enemy_bullet_count, 0);
        r.life = 0;
    }
    WorldObject& sinking = place(balloon(nation::kGerman, 1300, 4000, 1000, 40));
    sinking.pitch = 31;
    steer_opponents(g);
    steer_opponents(g);
    EXPECT_EQ(sinking.pitch, 32);  // held at 32 while not burning
}
}  // namespace
