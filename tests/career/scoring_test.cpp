/*
 * Table-driven checks of the arithmetic behind a pilot's career: points for a mission, the medal
 * those points earn, and numbers written as fixed-width digits. score_mission reads its inputs
 * from a Game, so that test fills in the state first; earned_medal and write_decimal_field take
 * theirs as arguments. The three tests share no state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "career/book_mission.h"
#include "career/decimal_field.h"
#include "career/medals.h"
#include "game/game.h"
#include "support/fake_host.h"

namespace {

struct MissionCase {
    uint16_t difficulty;
    uint8_t success, kills, lost, hits;
    int16_t score;
};

TEST(ScoreMission, DifficultyGoalKillsAndPenalties) {
    // With d = difficulty / 8, the expected score is d for the goal, d + 1 for each kill, less 5
    // for each loss or own-side hit, and not below 0. Difficulty 80 with 4 kills, 1 loss and 2
    // hits gives 10 + 4 x 11 - 15 = 39.
    const MissionCase cases[] = {
        {0, 1, 3, 0, 0, 3},              // Easy: the goal is worth 0, each kill 1
        {160, 1, 3, 0, 0, 83},           // Hard: 20 + 3 x 21
        {160, 0, 3, 0, 0, 63},           // the goal missed
        {87, 1, 2, 0, 0, 10 + 2 * 11},   // Difficulty / 8 rounds down
        {0, 1, 1, 1, 0, 0},              // 1 - 5 stops at 0
        {80, 1, 4, 1, 2, 10 + 44 - 15},  // each loss and each own-side hit costs 5
        {160, 1, 0, 255, 255, 0},        // the most the penalties can take
        {160, 1, 255, 0, 0, 20 + 255 * 21},
        {0, 2, 0, 0, 0, 0},  // only a success of exactly 1 counts
    };
    FakeHost host;
    Pc pc{host};
    Game g{pc};
    for (const MissionCase& c : cases) {
        // The byte fields go through int because a uint8_t streams as a character.
        SCOPED_TRACE(testing::Message() << c.difficulty << " " << int{c.success} << " " << int{c.kills} << " "
                                        << int{c.lost} << " " << int{c.hits});
        // All five inputs are set again for each case, so one Game can serve the whole table.
        g.career.mission.difficulty = c.difficulty;
        g.career.mission.mission_success = c.success;
        g.world.combat.mission_kills = c.kills;
        g.world.combat.friendly_lost = c.lost;
        g.world.combat.friendly_hits = c.hits;
        EXPECT_EQ(score_mission(g), c.score);
    }
}

// held is a bit mask read according to the nation: 0x02 is the Flying Cross for the British but
// Pour le Merite for the Germans. An empty medal means that none is earned; otherwise it is an
// index into medals.
struct MedalCase {
    const char* what;
    uint8_t nation;
    uint16_t total;
    int16_t mission;
    uint8_t held;
    std::optional<size_t> medal;
};

TEST(EarnedMedal, TriedFromTheHighestDownOncePerPilot) {
    using namespace medal;
    // Most rows sit on a limit or one point below it. At 349 total and 50 points the Victoria
    // Cross is missed by one, and the search falls through to the Service Order. The total of
    // 40000 would be negative as a signed 16-bit number and miss every limit.
    const MedalCase cases[] = {
        {"first mission, 45 points", 0, 45, 45, 0x00, kFlyingCross},
        {"45 points onto a total of 260", 0, 260, 45, 0x00, kServiceOrder},
        {"39 points earn nothing", 0, 39, 39, 0x00, std::nullopt},
        {"the cross held", 0, 45, 45, 0x02, std::nullopt},
        {"200 total, 20 points", 0, 200, 20, 0x00, kMilitaryCross},
        {"199 total, 20 points", 0, 199, 20, 0x00, std::nullopt},
        {"200 total, 40 points", 0, 200, 40, 0x00, kMilitaryCross},
        {"200 total, 40 points, the Military Cross held", 0, 200, 40, 0x04, kFlyingCross},
        {"250 total, 19 points", 0, 250, 19, 0x00, std::nullopt},
        {"350 total, 50 points", 0, 350, 50, 0x00, kVictoriaCross},
        {"350 total, 49 points", 0, 350, 49, 0x00, kServiceOrder},
        {"349 total, 50 points", 0, 349, 50, 0x00, kServiceOrder},
        {"350 total, 50 points, VC held", 0, 350, 50, 0x10, kServiceOrder},
        {"every British medal held", 0, 9000, 500, 0x1E, std::nullopt},
        {"German bits do not count for the British", 0, 45, 45, 0x01, kFlyingCross},
        {"Iron Cross", 1, 80, 16, 0x00, kIronCross},
        {"79 total", 1, 79, 16, 0x00, std::nullopt},
        {"15 points", 1, 80, 15, 0x00, std::nullopt},
        {"both qualify, no Iron Cross yet", 1, 200, 36, 0x00, kIronCross},
        {"Pour le Merite after the Iron Cross", 1, 200, 36, 0x01, kPourLeMerite},
        {"35 points with the Iron Cross", 1, 200, 35, 0x01, std::nullopt},
        {"both German medals held", 1, 9000, 500, 0x03, std::nullopt},
        {"any nonzero nation is German", 3, 80, 16, 0x00, kIronCross},
        {"totals compare unsigned", 0, 40000, 50, 0x00, kVictoriaCross},
    };
    for (const MedalCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Medal* m = earned_medal(c.nation, c.total, c.mission, c.held);
        if (!c.medal) {
            EXPECT_EQ(m, nullptr);
        } else {
            // Compares addresses: the result must point into the medals table itself, not at a
            // copy.
            EXPECT_EQ(m, &medals[*c.medal]);
        }
    }
}

TEST(WriteDecimalField, ZerosThenDigitsFromTheRightNeverOutside) {
    struct Case {
        uint16_t number;
        size_t width;
        const char* field;
    };
    const Case cases[] = {
        {7, 3, "007"},     {153, 4, "0153"},   {0, 4, "0000"},    {255, 3, "255"},
        {9999, 4, "9999"}, {12345, 4, "2345"}, {65535, 3, "535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The markers around the field show a write outside it. A width of 3 must leave the x at
        // index 4 alone, a width of 4 the > at index 5.
        uint8_t line[8] = {'<', 'x', 'x', 'x', 'x', '>', 0, 0};
        write_decimal_field(c.number, &line[1], c.width);
        EXPECT_EQ(line[0], '<');
        // The length is given because the field gets no terminating zero; a number too long for it
        // loses its leading digits, so 12345 in four places reads 2345.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(&line[1]), c.width), c.field);
        EXPECT_EQ(line[1 + c.width], c.width == 4 ? '>' : 'x');
    }
}

}  // namespace
