#include "career/mission_setup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/game.h"
#include "support/fake_host.h"

namespace {

struct MissionSetupTest : ::testing::Test {
    FakeHost host;
    Pc pc{host};
    Game g{pc};

    void set_up(uint8_t mission, uint8_t nation, uint16_t difficulty, uint16_t clouds, uint8_t random_index) {
        g.career.mission.mission_number = mission;
        g.shell.player_nation = nation;
        g.career.mission.difficulty = difficulty;
        g.career.mission.cloud_count = clouds;
        g.math.random_index = random_index;
        mission_setup(g);
    }
    size_t objects_placed() const {
        size_t n = 0;
        while (!is_table_end(g.world.object_table[n])) ++n;
        return n;
    }
};

struct Strength {
    uint8_t life, side_skill;
};

// German "On Patrol" from random index 22: seven clouds take 21 bytes, the fuel 8 (the first seven lie
// outside 48..104), then one byte per enemy.
TEST_F(MissionSetupTest, GermanPatrolFromAFixedIndex) {
    struct Case {
        uint16_t difficulty;
        std::vector<Strength> enemies;
    };
    const Case cases[] = {
        // at Easy only a byte of 0 or 1 raises an enemy: the second enemy's skill 1 becomes 3
        {0, {{84, 6}, {100, 6}, {84, 0}, {84, 2}, {84, 0}}},
        // at Hard every enemy is strong, and skill 0 becomes 1 or 3
        {160, {{100, 6}, {100, 6}, {100, 2}, {100, 2}, {100, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        set_up(5, 1, c.difficulty, 7, 22);
        ASSERT_EQ(objects_placed(), 6u);
        for (size_t i = 0; i < c.enemies.size(); ++i) {
            EXPECT_EQ(g.world.object_table[i + 1].life, c.enemies[i].life) << "enemy " << i;
            EXPECT_EQ(g.world.object_table[i + 1].side_skill, c.enemies[i].side_skill) << "enemy " << i;
        }
        EXPECT_EQ(g.world.flight.fuel, 97 * 257);
        EXPECT_EQ(g.math.random_index, 56);
    }
}

// With no clouds the fuel's draws start at the seed: bytes outside 48..104 are passed over.
TEST_F(MissionSetupTest, FuelIsTheFirstByteFrom48To104) {
    struct Case {
        uint8_t random_index;
        int16_t fuel;
        uint8_t draws;
    };
    const Case cases[] = {
        {186, 26728, 1},     // 104
        {246, 12336, 1},     // 48
        {170, 63 * 257, 3},  // 105 and 163 are passed over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.random_index));
        set_up(4, 0, 0, 0, c.random_index);  // Single Combat: one enemy, one more draw
        EXPECT_EQ(g.world.flight.fuel, c.fuel);
        EXPECT_EQ(g.math.random_index, static_cast<uint8_t>(c.random_index + c.draws + 1));
    }
}

TEST_F(MissionSetupTest, CloudsAreDrawnFromThreeBytesEach) {
    g.world.flight.airspeed = 130;  // kept from the last flight
    set_up(5, 1, 0, 7, 22);
    struct Cloud {
        int16_t x, alt, z;
    };
    const Cloud expected[] = {{-515, 1960, -2571},  {-3856, 2832, -3085}, {-2314, 2024, 2313},
                              {-3599, 1608, -1029}, {1799, 1880, -3085},  {-3085, 1296, -2828},
                              {-3085, 2600, -2828}};
    for (size_t i = 0; i < 7; ++i) {
        const WorldObject& cloud = g.world.cloud_table[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(cloud.life, 0xFF);
        EXPECT_EQ(cloud.kind, kind::kCloud);
        EXPECT_EQ(cloud.x, expected[i].x);
        EXPECT_EQ(cloud.alt, expected[i].alt);
        EXPECT_EQ(cloud.z, expected[i].z);
        EXPECT_EQ(cloud.bank, bank::kCloud);
        EXPECT_EQ(cloud.heading | cloud.speed | cloud.roll | cloud.pitch | cloud.rounds | cloud.side_skill,
                  0);
    }
    EXPECT_TRUE(is_table_end(g.world.cloud_table[7]));

    const PlayerFlight& f = g.world.flight;
    EXPECT_EQ(f.heading, 0xC0);
    EXPECT_EQ(f.pos_x, 0);
    EXPECT_EQ(f.altitude, 2048);
    EXPECT_EQ(f.pos_z, 0);
    EXPECT_EQ(f.ammo, 200);
    EXPECT_EQ(f.throttle, 1800);
    EXPECT_EQ(f.throttle_limit, 3800);
    EXPECT_EQ(f.airspeed, 130);
}

// A cloud count beyond the table (the options never make one) fills the table and no further: the end
// word stays in its place and the world behind the table is untouched.
TEST_F(MissionSetupTest, ACloudCountBeyondTheTableFillsIt) {
    for (const uint16_t count : {20, 21, 300, 65535}) {
        SCOPED_TRACE(count);
        g.world = WorldState{};
        set_up(0, 0, 0, count, 0);
        for (size_t i = 0; i < kCloudSlots; ++i) EXPECT_EQ(g.world.cloud_table[i].kind, kind::kCloud) << i;
        EXPECT_TRUE(is_table_end(g.world.cloud_table[kCloudSlots]));
        const WorldObject untouched = WorldState{}.bullet_table[0];
        EXPECT_EQ(std::memcmp(&g.world.bullet_table[0], &untouched, sizeof untouched), 0);
    }
}

// Balloon Busting from index 200 with two clouds: the fuel takes one byte; balloons never draw.
TEST_F(MissionSetupTest, BalloonsAndFriendsKeepTheirTemplate) {
    struct Case {
        uint16_t difficulty;
        std::vector<Strength> aircraft;
    };
    const Case cases[] = {
        {0, {{84, 7}, {84, 3}, {84, 1}}},
        {160, {{100, 7}, {100, 7}, {100, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        set_up(2, 0, c.difficulty, 2, 200);
        ASSERT_EQ(objects_placed(), 7u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(g.world.object_table[i + 1].life, c.aircraft[i].life);
            EXPECT_EQ(g.world.object_table[i + 1].side_skill, c.aircraft[i].side_skill);
        }
        for (size_t slot = 4; slot < 7; ++slot) {
            EXPECT_EQ(g.world.object_table[slot].life, 88);
            EXPECT_EQ(g.world.object_table[slot].kind, kind::kBalloon);
            EXPECT_EQ(g.world.object_table[slot].side_skill, 1);
        }
        EXPECT_EQ(g.world.flight.fuel, 94 * 257);
        EXPECT_EQ(g.math.random_index, 210);
    }
    // The escorted observation plane and the wingman are the player's own side.
    set_up(1, 0, 160, 2, 0);
    EXPECT_EQ(g.world.object_table[1].life, 96);
    EXPECT_EQ(g.world.object_table[1].side_skill, 0);
    set_up(7, 1, 160, 2, 0);
    EXPECT_EQ(g.world.object_table[1].life, 128);
    EXPECT_EQ(g.world.object_table[1].side_skill, 1);
}

TEST_F(MissionSetupTest, EveryMissionPlacesItsObjectsAndEnemies) {
    const size_t objects[10] = {4, 5, 7, 7, 2, 6, 3, 5, 4, 2};
    const size_t enemies[10] = {3, 3, 6, 6, 1, 5, 2, 3, 2, 1};
    for (uint8_t mission = 0; mission < 10; ++mission) {
        SCOPED_TRACE(int(mission));
        const uint8_t nation = mission < 5 ? 0 : 1;
        set_up(mission, nation, 0, 20, 0);
        ASSERT_EQ(objects_placed(), objects[mission]);
        const WorldObject& own = g.world.object_table[0];
        EXPECT_EQ(own.life, 160);
        EXPECT_EQ(own.side_skill, nation);
        EXPECT_EQ(own.bank, nation == nation::kBritish ? bank::kBritishAircraft : bank::kGermanAircraft);
        size_t enemy_count = 0;
        for (size_t slot = 1; slot < objects[mission]; ++slot) {
            if (side_of(g.world.object_table[slot]) != nation) ++enemy_count;
        }
        EXPECT_EQ(enemy_count, enemies[mission]);
        EXPECT_TRUE(is_table_end(g.world.cloud_table[20]));
        EXPECT_GE(g.world.flight.fuel, 12336);
        EXPECT_LE(g.world.flight.fuel, 26728);
        EXPECT_EQ(g.world.flight.fuel & 0xFF, (g.world.flight.fuel >> 8) & 0xFF);
    }
}

}  // namespace
