#include "career/mission_over.h"

#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "support/fake_host.h"

namespace {

struct MissionOverTest : ::testing::Test {
    FakeHost host;
    Pc pc{host};
    Game g{pc};
};

struct EndCase {
    uint8_t mission;
    int16_t pos_x;
    uint8_t kills, balloons, lost;
    const char* reason;  // nullptr: no outcome yet
    bool success;
};

constexpr const char* kNoMore = "NO MORE ENEMY PLANES IN AREA";
constexpr const char* kBalloons = "ALL OBSERVATION BALLOONS DESTROYED";
constexpr const char* kObserver = "OBSERVATION PLANE DESTROYED";
constexpr const char* kWingman = "YOUR WINGMAN HAS BEEN SHOT DOWN";
constexpr const char* kLeft = "YOU HAVE LEFT THE BATTLE AREA";

constexpr EndCase kEndCases[] = {
    // British "On Patrol": the third kill wins, even on the boundary
    {0, 0, 2, 0, 0, nullptr, false},
    {0, -4000, 3, 0, 0, kNoMore, true},
    {0, -3999, 0, 0, 0, nullptr, false},
    {0, -4000, 0, 0, 0, kLeft, false},
    // Escort: the boundary comes first; a lost observation plane spoils the third kill only
    {1, -4000, 3, 0, 0, kLeft, false},
    {1, 0, 2, 0, 1, nullptr, false},
    {1, 0, 3, 0, 0, kNoMore, true},
    {1, 0, 3, 0, 1, kObserver, false},
    // Balloon Busting: leaving succeeds with three balloons down; six kills win
    {2, -4000, 3, 3, 0, kBalloons, true},
    {2, -4000, 5, 2, 0, kLeft, false},
    {2, 0, 5, 3, 0, nullptr, false},
    {2, 0, 6, 3, 0, kBalloons, true},
    // The Hornet's Nest: getting out is a success
    {3, -4000, 0, 0, 0, kLeft, true},
    {3, 0, 6, 0, 0, kNoMore, true},
    {3, -4000, 6, 0, 0, kNoMore, true},
    // British Single Combat: the boundary beats the kill
    {4, -4000, 1, 0, 0, kLeft, false},
    {4, 0, 1, 0, 0, kNoMore, true},
    // German "On Patrol": exactly 4000 is still inside
    {5, 4000, 0, 0, 0, nullptr, false},
    {5, 4001, 0, 0, 0, kLeft, false},
    {5, 4001, 5, 0, 0, kNoMore, true},
    {5, -4000, 4, 0, 0, nullptr, false},
    // Attack Observer
    {6, 4000, 2, 0, 0, kLeft, false},
    {6, 3999, 2, 0, 0, kObserver, true},
    {6, 3999, 1, 0, 0, nullptr, false},
    // Green Wingman: either ending fails once the wingman is lost
    {7, 4000, 0, 0, 0, kLeft, true},
    {7, 4000, 0, 0, 1, kWingman, false},
    {7, 0, 3, 0, 0, kNoMore, true},
    {7, 0, 3, 0, 1, kWingman, false},
    {7, 0, 2, 0, 1, nullptr, false},
    // Balloon Defense: either ending fails once a balloon is down (the player's own shots included)
    {8, 4000, 0, 0, 0, kLeft, true},
    {8, 0, 2, 0, 0, kNoMore, true},
    {8, 0, 2, 1, 1, kBalloons, false},
    {8, 4000, 0, 1, 1, kBalloons, false},
    {8, 0, 1, 1, 1, nullptr, false},
    // German Single Combat
    {9, 4000, 1, 0, 0, kLeft, false},
    {9, 3999, 1, 0, 0, kNoMore, true},
    {9, -4000, 0, 0, 0, nullptr, false},
};

TEST_F(MissionOverTest, EachMissionEndsByItsOwnConditions) {
    for (const EndCase& c : kEndCases) {
        SCOPED_TRACE(testing::Message()
                     << "mission " << int(c.mission) << " pos_x " << c.pos_x << " kills " << int(c.kills)
                     << " balloons " << int(c.balloons) << " lost " << int(c.lost));
        MissionState& m = g.career.mission;
        m = MissionState{};
        m.mission_number = c.mission;
        m.mission_success = 1;  // a stale value from before is cleared while nothing is chosen
        g.world.flight.pos_x = c.pos_x;
        g.world.combat.mission_kills = c.kills;
        g.world.combat.balloons_destroyed = c.balloons;
        g.world.combat.friendly_lost = c.lost;
        check_mission_over(g);
        if (c.reason == nullptr) {
            EXPECT_EQ(m.mission_over_timer, 0);
            EXPECT_EQ(m.mission_success, 0);
            continue;
        }
        EXPECT_EQ(m.mission_over_timer, 40);
        EXPECT_EQ(std::string(mission_over_reasons[m.mission_over_message]), c.reason);
        EXPECT_EQ(m.mission_success, c.success ? 1 : 0);
        EXPECT_EQ(m.mission_over, 0);
    }
}

TEST_F(MissionOverTest, CountdownRunsFortyFramesAndKeepsTheChosenOutcome) {
    MissionState& m = g.career.mission;
    m.mission_number = 1;  // escort
    g.world.combat.mission_kills = 3;
    check_mission_over(g);
    ASSERT_EQ(m.mission_over_timer, 40);
    ASSERT_EQ(m.mission_success, 1);
    // The observation plane is lost and the player leaves during the countdown: nothing is re-decided.
    g.world.combat.friendly_lost = 1;
    g.world.flight.pos_x = -5000;
    for (int frame = 1; frame < 40; ++frame) {
        check_mission_over(g);
        ASSERT_EQ(m.mission_over, 0) << "frame " << frame;
    }
    EXPECT_EQ(m.mission_over_timer, 1);
    check_mission_over(g);
    EXPECT_EQ(m.mission_over_timer, 0);
    EXPECT_EQ(m.mission_over, 1);
    EXPECT_EQ(m.mission_success, 1);
    EXPECT_EQ(std::string(mission_over_reasons[m.mission_over_message]), kNoMore);
}

}  // namespace
