/*
 * Books one finished mission at a time for a made-up pilot and checks what it leaves in the
 * roster, on the screens and in the score file. fly sets up the pilot and the mission's results,
 * queues the key that closes the record screen, and runs book_mission. The tests then read the
 * roster directly, and call restore_frame before looking at a screen. Frame numbers start afresh
 * with each fly, because it clears the kept frames first.
 */
#include "career/book_mission.h"

#include "career/medals.h"
#include "career/pilot_record_bytes.h"
#include "data/image_areas.h"
#include "screen_fixture.h"

namespace {

// Both uniform pictures hold just the end mark, so they paint no spans under the text being
// checked.
struct BookMission : ScreenFixture {
    BookMission() {
        write_file("BUNIF.SCN", {0xAA});
        write_file("GUNIF.SCN", {0xAA});
        keep_presented_frames();
    }
    // The pilot is put in slot 0 as the whole roster, so a second call within a test replaces the
    // first pilot.
    void fly(const PilotRecord& record, uint16_t difficulty, uint8_t success, uint8_t kills, uint8_t lost = 0,
             uint8_t hits = 0) {
        g.career.roster[0] = record;
        g.career.pilot_count = 1;
        g.shell.player_nation = record.nation;
        // The worked sums in these tests fit a success bonus of difficulty / 8 and one point more
        // than that per kill: 160 gives 20 and 21, 80 gives 10 and 11, 0 gives 0 and 1.
        g.career.mission.difficulty = difficulty;
        g.career.mission.mission_success = success;
        CombatState& c = g.world.combat;
        c.mission_kills = kills;
        // The running total is kept in eight bits, so 250 + 10 becomes 4.
        c.pilot_kills = static_cast<uint8_t>(record.kills + kills);
        c.friendly_lost = lost;
        c.friendly_hits = hits;
        presented.clear();
        type_for_prompt('x', 0);  // closes the record screen
        book_mission(g);
        EXPECT_TRUE(host.pending_keys.empty());
    }
    // Frame 1 is the award when there is one and part of the record screen when there is not, so
    // the text decides.
    bool award_shown() {
        restore_frame(1);
        return shows_centred(56, "has been awarded");
    }
};

TEST_F(BookMission, AddsTheMissionAwardsOneMedalAndEntersTheTable) {
    fly(pilot("ALBERT", nation::kBritish, 4, 10), 160, 1, 3);  // 20 + 3 x 21 = 83
    const PilotRecord& r = g.career.roster[0];
    EXPECT_EQ(r.kills, 7);
    EXPECT_EQ(r.score, 93);
    EXPECT_EQ(r.medals, 0x02) << "the Distinguished Flying Cross";
    EXPECT_EQ(g.career.booking.total_score, 93);
    EXPECT_EQ(g.career.booking.mission_score, 0) << "set back once booked";

    // The award, nine seconds; then the record, three seconds and its prompt.
    ASSERT_EQ(presented.size(), 3u);
    EXPECT_GE(seconds_shown(1), 8u);
    EXPECT_GE(seconds_shown(2), 2u);
    restore_frame(1);
    const uint8_t h = static_cast<uint8_t>(g.gfx.display.highlight_colour);
    // One point on each side of the award's border, then one just outside its left edge, which
    // must stay black.
    EXPECT_EQ(pixel(24, 100), h);
    EXPECT_EQ(pixel(296, 100), h);
    EXPECT_EQ(pixel(160, 2), h);
    EXPECT_EQ(pixel(160, 198), h);
    EXPECT_EQ(pixel(23, 100), 0);
    EXPECT_TRUE(shows_centred(24, "For Courageous Action"));
    EXPECT_TRUE(shows_centred(40, "ALBERT"));
    EXPECT_TRUE(shows_centred(56, "has been awarded"));
    EXPECT_TRUE(shows_centred(72, "The DISTINQUISHED FLYING CROSS"));
    EXPECT_TRUE(shows_picture(data_area_pictures.medals[medal::kFlyingCross], 160, 150));
    restore_frame(2);
    EXPECT_TRUE(shows_text(144, 192, "KILLS:007  SCORE:0093 "));

    EXPECT_EQ(g.career.score_table.ranks[0], r);
    const Bytes scores = read_file("SCORES.LST");
    // Room for eight 32-byte entries, though a single pilot has been booked; the best entry comes
    // first.
    ASSERT_EQ(scores.size(), 256u);
    const PilotRecordBytes entry = pilot_record_bytes(r);
    EXPECT_TRUE(std::equal(entry.begin(), entry.end(), scores.begin()));
}

TEST_F(BookMission, TheHighestHonoursTakeTwoLines) {
    // 10 + 3 x 11 = 43 onto 180, with the Iron Cross held.
    fly(pilot("BRUNO!", nation::kGerman, 20, 180, 0x01), 80, 1, 3);
    // The held bit 0x01 stays and 0x02 joins it; a booking adds a medal and never swaps one.
    EXPECT_EQ(g.career.roster[0].medals, 0x03);
    restore_frame(1);
    EXPECT_TRUE(shows_centred(24, "For Bravery in Combat"));
    EXPECT_TRUE(shows_centred(40, "BRUNO!"));
    EXPECT_TRUE(shows_centred(72, "Germany's Highest Honor"));
    EXPECT_TRUE(shows_centred(88, "The POUR LE MERITE"));

    fly(pilot("CECIL", nation::kBritish, 50, 300, 0x0E), 160, 1, 3);
    EXPECT_EQ(g.career.roster[0].medals, 0x1E);
    restore_frame(1);
    EXPECT_TRUE(shows_centred(24, "For Outstanding Service"));
    EXPECT_TRUE(shows_centred(72, "Great Britain's Highest Honor"));
    EXPECT_TRUE(shows_centred(88, "The VICTORIA CROSS"));
}

// For a British pilot 0x1E is every medal, for a German 0x03, so neither booking has one left to
// give, even with 125 points earned.
TEST_F(BookMission, PenaltiesNeverLowerTheScoreAndAFullChestGetsNoAward) {
    fly(pilot("DORA", nation::kBritish, 9, 100, 0x1E), 0, 1, 1, 1);  // 1 - 5 counts as 0
    EXPECT_EQ(g.career.roster[0].score, 100);
    EXPECT_EQ(g.career.roster[0].kills, 10);
    EXPECT_EQ(g.career.roster[0].medals, 0x1E);
    EXPECT_EQ(presented.size(), 2u) << "only the record and its prompt";
    EXPECT_FALSE(award_shown());

    fly(pilot("EMIL", nation::kGerman, 0, 0, 0x03), 160, 1, 5);
    EXPECT_EQ(g.career.roster[0].score, 125);
    EXPECT_EQ(presented.size(), 2u);
}

// 65530 + 230 is 65760, which would wrap to 224 in 16 bits; the score must stick at 65535 while
// the kills are left to wrap.
TEST_F(BookMission, TheScoreStopsAtItsTopAndKillsWrap) {
    fly(pilot("FRED", nation::kGerman, 250, 65530, 0x03), 160, 1, 10);  // 20 + 10 x 21 = 230
    EXPECT_EQ(g.career.roster[0].kills, 4);
    EXPECT_EQ(g.career.roster[0].score, 65535);
    EXPECT_EQ(g.career.booking.total_score, 65535);
    EXPECT_EQ(g.career.score_table.ranks[0].score, 65535) << "at the top of the high-score table";
}

}  // namespace
