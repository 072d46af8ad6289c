
/*
 * Round trips of the score table between memory and SCORES.LST, through load_scores and
 * save_scores, which return 0 on success and 1 on failure. The expected file is built apart from
 * the code under test by table_file, so load and save are both checked byte for byte against it.
 * The last test makes a save fail partway.
 */
#include "career/scores.h"

#include "career/pilot_record_bytes.h"
#include "career_fixture.h"
#include "support/real_faults.h"

namespace {

using ScoresTest = CareerFixture;

Bytes table_file(const ScoreTable& table) {
    Bytes bytes;
    for (const PilotRecord& r : table.ranks) {
        const PilotRecordBytes b = pilot_record_bytes(r);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    for (const PilotRecord& r : table.reserved) {
        const PilotRecordBytes b = pilot_record_bytes(r);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

TEST_F(ScoresTest, LoadReadsUpTo256BytesOverTheTable) {
    for (size_t file_bytes : {size_t{0}, size_t{40}, size_t{256}, size_t{300}}) {
        SCOPED_TRACE(file_bytes);
        // A fresh state per size, or bytes from the previous file would pass for ones kept by this
        // load.
        g.career = CareerState{};
        g.career.score_table.ranks[5] = sample_pilot(5);  // what a short file does not reach stays
        const Bytes before = table_file(g.career.score_table);
        const Bytes file = counting_bytes(file_bytes);
        write_file("SCORES.LST", file);
        ASSERT_EQ(load_scores(g), 0);
        Bytes expected = before;
        // With 40 bytes the other 216 keep their old values; with 300 the last 44 are ignored.
        std::copy_n(file.begin(), std::min<size_t>(file.size(), 256), expected.begin());
        EXPECT_EQ(table_file(g.career.score_table), expected);
    }
}

TEST_F(ScoresTest, MissingFileFails) {
    EXPECT_EQ(load_scores(g), 1);
}

TEST_F(ScoresTest, SaveWrites256BytesAndLoadsBack) {
    for (uint8_t i = 0; i < kScoreRanks; ++i) g.career.score_table.ranks[i] = sample_pilot(i);
    ASSERT_EQ(save_scores(g), 0);
    const Bytes file = read_file("SCORES.LST");
    ASSERT_EQ(file.size(), 256u);
    EXPECT_EQ(file, table_file(g.career.score_table));
    EXPECT_EQ(Bytes(file.begin() + 192, file.end()), Bytes(64, 0));
    EXPECT_FALSE(exists("SCORES.TMP"));

    const ScoreTable saved = g.career.score_table;
    // Cleared first, so that equal ranks can come only from the file.
    g.career.score_table = ScoreTable{};
    ASSERT_EQ(load_scores(g), 0);
    EXPECT_EQ(g.career.score_table.ranks, saved.ranks);
}

TEST_F(ScoresTest, FailedSaveLeavesTheOldFileWhole) {
    const Bytes old_file = counting_bytes(256);
    write_file("SCORES.LST", old_file);
    g.career.score_table.ranks[0] = sample_pilot(1);
    EXPECT_CHILD_PASSED(real_faults::in_child([&] {
        // One byte short of the 256 a full table needs.
        real_faults::limit_file_size(255);
        EXPECT_EQ(save_scores(g), 1);
        EXPECT_EQ(read_file("SCORES.LST"), old_file);
        EXPECT_FALSE(exists("SCORES.TMP"));
    }));
}

}  // namespace
