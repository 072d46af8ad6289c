/*
 * Runs enter_high_score on prepared score tables and checks the ranks it leaves in memory and what
 * it writes to SCORES.LST. A test fills g.career.score_table, puts the flying pilot in roster slot
 * 0, sets total_score and pilot_kills to match, and then makes the one call. Table and file are
 * checked apart, since a failed save must still leave the new ranking in memory.
 */
#include "career/high_score_table.h"

#include <vector>

#include "career/scores.h"
#include "screen_fixture.h"
#include "support/real_faults.h"

namespace {

// Score comes before kills here, while pilot() takes kills before score, so the two change places
// when an Entry becomes a record.
struct Entry {
    const char* name;
    uint16_t score;
    uint8_t kills;
};

struct EntryCase {
    const char* what;
    std::vector<Entry> before;
    Entry pilot;  // entered with total_score = score and pilot_kills = kills
    std::vector<Entry> after;
};

using EnterHighScore = ScreenFixture;

// Collects the occupied ranks for their count; the names stay null because the caller compares
// them through name_of. A rank is empty when its first name byte is 0, and then the rest must be
// zero too.
std::vector<Entry> table_of(const ScoreTable& table) {
    std::vector<Entry> entries;
    for (const PilotRecord& r : table.ranks) {
        if (r.name[0] == 0) {
            EXPECT_EQ(r, PilotRecord{}) << "an empty rank is all zero";
            continue;
        }
        entries.push_back({nullptr, r.score, r.kills});
    }
    return entries;
}

TEST_F(EnterHighScore, RanksByScoreThenKillsAndKeepsOneEntryAPilot) {
    const std::vector<Entry> full = {{"ANNA", 600, 9}, {"BERT", 500, 9}, {"CARL", 400, 9},
                                     {"DORA", 300, 9}, {"EMIL", 200, 9}, {"FRED", 100, 9}};
    // EMIL's 450 goes in below BERT's 500, which pushes FRED out of rank 6; his own old 200 is
    // dropped as well, so five entries remain. CARL with 401 still ranks third, so nobody moves
    // and FRED stays.
    const EntryCase cases[] = {
        {"an empty table takes even a score of 0", {}, {"NEW", 0, 0}, {{"NEW", 0, 0}}},
        {"a tie in score and kills goes above",
         {{"OLD", 50, 5}},
         {"NEW", 50, 5},
         {{"NEW", 50, 5}, {"OLD", 50, 5}}},
        {"more kills at equal score rank first",
         {{"OLD", 50, 6}},
         {"NEW", 50, 5},
         {{"OLD", 50, 6}, {"NEW", 50, 5}}},
        {"better than rank 6 pushes it out",
         full,
         {"NEW", 150, 0},
         {{"ANNA", 600, 9},
          {"BERT", 500, 9},
          {"CARL", 400, 9},
          {"DORA", 300, 9},
          {"EMIL", 200, 9},
          {"NEW", 150, 0}}},
        {"lower than all six changes nothing", full, {"NEW", 99, 99}, full},
        {"a pilot moving up loses his old entry and rank 6 with it",
         full,
         {"EMIL", 450, 9},
         {{"ANNA", 600, 9}, {"BERT", 500, 9}, {"EMIL", 450, 9}, {"CARL", 400, 9}, {"DORA", 300, 9}}},
        {"an unchanged rank is overwritten in place",
         full,
         {"CARL", 401, 12},
         {{"ANNA", 600, 9},
          {"BERT", 500, 9},
          {"CARL", 401, 12},
          {"DORA", 300, 9},
          {"EMIL", 200, 9},
          {"FRED", 100, 9}}},
        {"a namesake scoring less gets his own entry below",
         {{"ACE", 300, 20}},
         {"ACE", 10, 1},
         {{"ACE", 300, 20}, {"ACE", 10, 1}}},
        {"scores compare unsigned: 40000 ranks above 100",
         {{"OLD", 100, 0}},
         {"NEW", 40000, 0},
         {{"NEW", 40000, 0}, {"OLD", 100, 0}}},
        {"the top score ranks above 32767",
         {{"OLD", 32767, 0}, {"LOW", 0, 0}},
         {"NEW", 65535, 0},
         {{"NEW", 65535, 0}, {"OLD", 32767, 0}, {"LOW", 0, 0}}},
        {"kills compare unsigned: 200 ranks above 1",
         {{"OLD", 5, 1}},
         {"NEW", 5, 200},
         {{"NEW", 5, 200}, {"OLD", 5, 1}}},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.what);
        g.career = CareerState{};
        for (size_t i = 0; i < c.before.size(); ++i) {
            const Entry& e = c.before[i];
            g.career.score_table.ranks[i] = pilot(e.name, 1, e.kills, e.score, 0x01);
        }
        g.career.roster[0] = pilot(c.pilot.name, 0, c.pilot.kills, c.pilot.score, 0x12);
        g.career.pilot_count = 1;
        g.career.booking.total_score = c.pilot.score;
        g.world.combat.pilot_kills = c.pilot.kills;
        // With the old file gone, the size check below proves that this call wrote one, even when
        // the ranking is unchanged.
        std::filesystem::remove(dir / "SCORES.LST");

        enter_high_score(g);

        const auto& ranks = g.career.score_table.ranks;
        // The right count together with the right names in the first ranks means that there is no
        // gap and that the ranks after them are zero.
        ASSERT_EQ(table_of(g.career.score_table).size(), c.after.size());
        for (size_t i = 0; i < c.after.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(name_of(ranks[i]), c.after[i].name);
            EXPECT_EQ(ranks[i].score, c.after[i].score);
            EXPECT_EQ(ranks[i].kills, c.after[i].kills);
            // The entry written is the whole current record.
            const bool entered = name_of(ranks[i]) == c.pilot.name && ranks[i].score == c.pilot.score;
            // The score is part of the match because two ACEs stand in one table: the one with 300
            // keeps medals 0x01, the one with 10 carries 0x12.
            EXPECT_EQ(ranks[i].medals, entered ? 0x12 : 0x01);
        }
        EXPECT_EQ(read_file("SCORES.LST").size(), 256u) << "written, changed or not";
    }
}

// Rank 1 differs from the pilot in the 16th byte, Q against P, so it is someone else and stays.
// Rank 0 differs only in the byte after that and counts as him.
TEST_F(EnterHighScore, SamePilotMeansTheFirst16NameBytes) {
    PilotRecord old_entry = pilot("ABCDEFGHIJKLMNOP", 1, 1, 100);
    old_entry.name[16] = 'X';  // a damaged tail past the 16 bytes that are compared
    g.career.score_table.ranks[0] = old_entry;
    g.career.score_table.ranks[1] = pilot("ABCDEFGHIJKLMNOQ", 1, 1, 50);
    g.career.roster[0] = pilot("ABCDEFGHIJKLMNOP", 0, 2, 120);
    g.career.pilot_count = 1;
    g.career.booking.total_score = 120;
    g.world.combat.pilot_kills = 2;
    enter_high_score(g);
    EXPECT_EQ(g.career.score_table.ranks[0], g.career.roster[0]);  // overwritten, tail and all
    EXPECT_EQ(name_of(g.career.score_table.ranks[1]), "ABCDEFGHIJKLMNOQ");
}

TEST_F(EnterHighScore, AFailedSaveKeepsTheOldFileAndTheNewTable) {
    const Bytes old_file = counting_bytes(256);
    write_file("SCORES.LST", old_file);
    g.career.roster[0] = pilot("NEW", 0, 1, 10);
    g.career.pilot_count = 1;
    g.career.booking.total_score = 10;
    EXPECT_CHILD_PASSED(real_faults::in_child([&] {
        // The old file is written before this limit, which its own 256 bytes would exceed. The
        // save then fails, yet rank 0 must already hold the new record.
        real_faults::limit_file_size(100);
        enter_high_score(g);
        EXPECT_EQ(read_file("SCORES.LST"), old_file);
        EXPECT_EQ(g.career.score_table.ranks[0], g.career.roster[0]);
    }));
}

}  // namespace
