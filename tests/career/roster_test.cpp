
/*
 * Tests loading, saving and deleting pilots with real files in the test directory. PILOTS.LST
 * holds up to eight records of 32 bytes and no count, so load_roster gets pilot_count from the
 * file's length, and save_roster writes just the pilots counted. Both return 0 for success and 1
 * for failure. A save goes through a new copy, PILOTS.TMP, which must not be left behind, and a
 * failed one must leave the old list whole.
 */
#include "career/roster.h"

#include <algorithm>

#include "career/pilot_record_bytes.h"
#include "career_fixture.h"
#include "support/real_faults.h"

namespace {

using RosterTest = CareerFixture;

// The count is the length divided by 32, rounded down and capped at 8: 63 bytes give 1 pilot, 300
// give 8.
TEST_F(RosterTest, LoadCountsWholeRecordsOfTheFirst256Bytes) {
    struct Case {
        size_t file_bytes;
        uint8_t pilots;
    };
    for (const Case c :
         {Case{0, 0}, Case{31, 0}, Case{32, 1}, Case{40, 1}, Case{63, 1}, Case{256, 8}, Case{300, 8}}) {
        SCOPED_TRACE(c.file_bytes);
        g.career = CareerState{};
        const Bytes file = counting_bytes(c.file_bytes);
        write_file("PILOTS.LST", file);
        ASSERT_EQ(load_roster(g), 0);
        EXPECT_EQ(g.career.pilot_count, c.pilots);
        // The whole records lie over the table as read; the slots after them, a trailing partial
        // record's included, stay zero (its medals byte would otherwise go to the next pilot enlisted).
        for (size_t i = 0; i < 256; ++i) {
            const PilotRecordBytes slot = pilot_record_bytes(g.career.roster[i / 32]);
            // With 40 bytes, file bytes 32 to 39 begin a second record that is not whole, so slot
            // 1 is expected to be zero.
            const uint8_t expected = i < size_t{c.pilots} * 32 ? file[i] : 0;
            ASSERT_EQ(slot[i % 32], expected) << "byte " << i;
        }
    }
}

TEST_F(RosterTest, RecordFieldsSitAtTheirFileOffsets) {
    Bytes file(32, 0);
    file[0] = 'V';
    file[1] = 'O';
    file[24] = 1;     // nation
    file[25] = 200;   // kills
    file[26] = 0x34;  // score, little-endian
    file[27] = 0x12;
    file[28] = 0x03;  // medals
    file[31] = 0x7E;  // reserved, kept as stored
    write_file("PILOTS.LST", file);
    ASSERT_EQ(load_roster(g), 0);
    const PilotRecord& r = g.career.roster[0];
    EXPECT_EQ(r.name[0], 'V');
    EXPECT_EQ(r.nation, 1);
    EXPECT_EQ(r.kills, 200);
    EXPECT_EQ(r.score, 0x1234);
    EXPECT_EQ(r.medals, 3);
    // File byte 31 is reserved[2], so the reserved bytes begin at 29, right after the medals.
    EXPECT_EQ(r.reserved[2], 0x7E);
    EXPECT_EQ(current_pilot_record(g), r);
}

TEST_F(RosterTest, MissingFileFailsAndChangesNothing) {
    g.career.roster[0] = sample_pilot(0);
    g.career.pilot_count = 1;
    // A missing file is not the same as an empty one, which loads as 0 pilots and returns 0.
    EXPECT_EQ(load_roster(g), 1);
    EXPECT_EQ(g.career.pilot_count, 1);
    EXPECT_EQ(g.career.roster[0], sample_pilot(0));
}

TEST_F(RosterTest, SaveWritesTheRecordsAndLoadsBack) {
    for (uint8_t count : {0, 3, 8}) {
        SCOPED_TRACE(int{count});
        g.career = CareerState{};
        for (uint8_t i = 0; i < count; ++i) g.career.roster[i] = sample_pilot(i);
        g.career.pilot_count = count;
        ASSERT_EQ(save_roster(g), 0);

        // Three pilots make 96 bytes; the unused slots are not written.
        Bytes expected;
        for (uint8_t i = 0; i < count; ++i) {
            const PilotRecordBytes b = pilot_record_bytes(sample_pilot(i));
            expected.insert(expected.end(), b.begin(), b.end());
        }
        EXPECT_EQ(read_file("PILOTS.LST"), expected);
        EXPECT_FALSE(exists("PILOTS.TMP"));

        const CareerState saved = g.career;
        // Cleared so that what is compared next can only come from the file.
        g.career = CareerState{};
        ASSERT_EQ(load_roster(g), 0);
        EXPECT_EQ(g.career.pilot_count, count);
        EXPECT_EQ(g.career.roster, saved.roster);
    }
}

TEST_F(RosterTest, FailedSaveLeavesTheOldFileWholeAndNoTemporaryFile) {
    // Two records, so the old file itself fits under the 100-byte limit and only the new copy of
    // 256 bytes exceeds it.
    const Bytes old_file = counting_bytes(64);
    for (uint8_t i = 0; i < 8; ++i) g.career.roster[i] = sample_pilot(i);
    g.career.pilot_count = 8;
    write_file("PILOTS.LST", old_file);
    EXPECT_CHILD_PASSED(real_faults::in_child([&] {
        real_faults::limit_file_size(100);  // the disk takes 100 of the 256 bytes
        EXPECT_EQ(save_roster(g), 1);
        EXPECT_EQ(read_file("PILOTS.LST"), old_file);
        EXPECT_FALSE(exists("PILOTS.TMP"));
        ASSERT_EQ(host.troubles.size(), 1u);
        EXPECT_NE(host.troubles[0].find("PILOTS.LST cannot be saved: disk full"), std::string::npos);
        real_faults::lift_file_size_limit();
        EXPECT_EQ(save_roster(g), 0);  // and a later save succeeds
        EXPECT_EQ(read_file("PILOTS.LST").size(), 256u);
    }));

    // The last save in the child replaced the file on disk, so the old bytes are put back first.
    write_file("PILOTS.LST", old_file);
    std::filesystem::create_directory(dir / "PILOTS.TMP");  // the new copy cannot be created
    EXPECT_EQ(save_roster(g), 1);
    EXPECT_EQ(read_file("PILOTS.LST"), old_file);
    ASSERT_FALSE(host.troubles.empty());
    EXPECT_EQ(host.troubles.back(), "PILOTS.LST cannot be saved: not a regular file in the way (in " +
                                        dir.string() + "); PILOTS.LST is left as it was");
    std::filesystem::remove(dir / "PILOTS.TMP");
    EXPECT_EQ(save_roster(g), 0);
}

TEST_F(RosterTest, RepeatedFailedSavesDoNotRunOutOfHandles) {
    // One pilot is needed to make the save fail: an empty roster writes no bytes, which a limit of
    // 0 would let through.
    g.career.pilot_count = 1;
    EXPECT_CHILD_PASSED(real_faults::in_child([&] {
        real_faults::limit_file_size(0);
        for (int i = 0; i < 40; ++i) ASSERT_EQ(save_roster(g), 1) << i;
        // The same failure is reported once, not forty times.
        EXPECT_EQ(host.troubles.size(), 1u) << "said once";
        real_faults::lift_file_size_limit();
        EXPECT_EQ(save_roster(g), 0);
    }));
}

TEST_F(RosterTest, DeleteClosesTheGapAndZeroesTheFreedSlots) {
    struct Case {
        uint8_t count, current;
        std::vector<uint8_t> left;  // sample numbers left, in order
        uint16_t new_current;
    };
    // Deleting index 2 of 5 moves samples 3 and 4 down, so index 2 now means sample 3. Deleting
    // index 4 leaves four pilots, so the index has to fall to 3.
    const Case cases[] = {
        {5, 4, {0, 1, 2, 3}, 3},                 // the last: the new last becomes current
        {5, 2, {0, 1, 3, 4}, 2},                 // in the middle: the next pilot takes the index
        {5, 0, {1, 2, 3, 4}, 0}, {1, 0, {}, 0},  // the only one
        {0, 0, {}, 0},                           // nothing to delete
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.count} << " pilots, current " << int{c.current});
        g.career = CareerState{};
        for (uint8_t i = 0; i < c.count; ++i) g.career.roster[i] = sample_pilot(i);
        g.career.pilot_count = c.count;
        g.career.current_pilot = c.current;
        delete_current_pilot(g);
        EXPECT_EQ(g.career.pilot_count, c.left.size());
        EXPECT_EQ(g.career.current_pilot, c.new_current);
        // The slots behind the pilots left are compared too: when 5 become 4, slot 4 must be zero
        // and not a second copy of the last pilot.
        for (size_t i = 0; i < kRosterSlots; ++i) {
            const PilotRecord expected = i < c.left.size() ? sample_pilot(c.left[i]) : PilotRecord{};
            EXPECT_EQ(g.career.roster[i], expected) << "slot " << i;
        }
    }
}

TEST_F(RosterTest, DeleteOnAnEmptyRosterClearsAWrittenFirstSlot) {
    // A mission flown with no pilot books into slot 0; the roster stays empty and all zero.
    g.career.roster[0] = sample_pilot(3);
    // The count is 0 already and must not drop below it, yet slot 0 still has to be zeroed.
    delete_current_pilot(g);
    EXPECT_EQ(g.career.pilot_count, 0);
    EXPECT_EQ(g.career.roster[0], PilotRecord{});
}

}  // namespace
