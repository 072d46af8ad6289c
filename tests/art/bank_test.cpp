// The image banks: offset tables whose first word is the table's size, the picture counts the world
// objects need, and views that the turned drawer can colour.
#include <gtest/gtest.h>

#include "art/span_walk.h"
#include "data/image_areas.h"

namespace {

// Words are stored low byte first: bytes 4Ah, 00h read as 74.
uint16_t word_at(const ImageArea& a, uint32_t at) {
    return static_cast<uint16_t>(a.bytes[at] | a.bytes[at + 1] << 8);
}

// Picture 0 follows the table directly, so its offset is also the table's size in bytes; at two
// bytes an entry, 74 means 37 pictures. A bank without bytes counts as 0.
int picture_count(uint16_t bank) {
    const ImageArea a = image_area_bytes(bank);
    return a.bytes == nullptr ? 0 : word_at(a, 0) / 2;
}

TEST(ImageBanks, TableEntriesNameTheirBanks) {
    for (uint16_t k = 0; k < image_bank_table.size(); ++k) {
        // Entries 5 to 7 have no bank, yet they keep their places, so entry 8 is still kBank0 + 8.
        if (k >= 5 && k <= 7)
            EXPECT_EQ(image_bank_table[k], image_area::kNone) << k;
        else
            EXPECT_EQ(image_bank_table[k], image_area::kBank0 + k) << k;
    }
}

TEST(ImageBanks, TurnedObjectsHaveThirtySevenViews) {
    for (size_t entry : {0, 1, 2, 3}) {
        const uint16_t bank = image_bank_table[entry];
        // This must stop the test: a missing bank counts 0 pictures and fails here, before the
        // loop reads its table.
        ASSERT_EQ(picture_count(bank), 37) << "bank " << entry;
        const ImageArea a = image_area_bytes(bank);
        for (uint32_t n = 0; n < 37; ++n) {
            const WalkResult w = walk_picture(bank, word_at(a, 2 * n));
            EXPECT_TRUE(w.picture) << "bank " << entry << " picture " << n << ": " << w.fault;
            if (n == 0) {
                EXPECT_EQ(word_at(a, 0), 74);  // picture 0 follows the table
            }
        }
    }
}

// Turned pictures are drawn as lines, which know no dithers: a CGA dither there would come out black.
TEST(ImageBanks, TurnedViewsUseSolidCgaColours) {
    for (size_t entry : {0, 1, 2, 3}) {
        const uint16_t bank = image_bank_table[entry];
        const ImageArea a = image_area_bytes(bank);
        for (uint32_t n = 0; n < 37 && a.bytes != nullptr; ++n) {
            const WalkResult walked = walk_picture(bank, word_at(a, 2 * n));
            ASSERT_TRUE(walked.picture) << walked.fault;
            // Bits 4 to 6 of the control byte hold the CGA colour: 0 to 3 are solid, 4 and up are
            // dithers. BFh gives 3 and passes.
            for (const WalkedSpan& s : walked.picture->spans)
                ASSERT_LT((s.control >> 4) & 7, 4) << "bank " << entry << " picture " << n;
        }
    }
}

// Aircraft are stored as seen from nearest, about a hundred pixels across.
TEST(ImageBanks, AircraftAreStoredAtTheirLargestSize) {
    // Entry 1, the balloon, is left out because the width range is meant for aircraft.
    for (size_t entry : {0, 2, 3}) {
        const uint16_t bank = image_bank_table[entry];
        const ImageArea a = image_area_bytes(bank);
        const WalkedPicture nose_on = *walk_picture(bank, word_at(a, 2 * 4)).picture;
        // Both edges are inclusive, hence the + 1.
        const int span = nose_on.right - nose_on.left + 1;
        EXPECT_GE(span, 90) << "bank " << entry;
        EXPECT_LE(span, 125) << "bank " << entry;
    }
}

}  // namespace

namespace {

struct PlainPicture {
    size_t entry;
    int width, height;  // 0: not fixed
};

// Checks that the bank holds exactly one picture and returns it. The checks are EXPECTs because
// ASSERT cannot be used in a function that returns a value; after a failure the caller gets an
// empty picture and carries on.
WalkedPicture only_picture(size_t entry) {
    const uint16_t bank = image_bank_table[entry];
    const ImageArea a = image_area_bytes(bank);
    EXPECT_NE(a.bytes, nullptr) << "bank " << entry;
    if (a.bytes == nullptr) return {};
    EXPECT_EQ(word_at(a, 0), 2) << "bank " << entry;  // a table of one entry
    // The single table entry takes two bytes, so the picture starts at offset 2.
    const WalkResult w = walk_picture(bank, 2);
    EXPECT_TRUE(w.picture) << "bank " << entry << ": " << w.fault;
    return w.picture.value_or(WalkedPicture{});
}

TEST(ImageBanks, EffectsHoldOnePictureOfTheirSize) {
    for (const PlainPicture p :
         {PlainPicture{4, 0, 0}, PlainPicture{8, 26, 20}, PlainPicture{9, 34, 30}, PlainPicture{10, 33, 32},
          PlainPicture{11, 48, 40}, PlainPicture{12, 3, 4}, PlainPicture{13, 0, 0}, PlainPicture{14, 0, 0},
          PlainPicture{15, 0, 0}, PlainPicture{16, 0, 0}, PlainPicture{17, 0, 0}, PlainPicture{18, 0, 0}}) {
        const WalkedPicture w = only_picture(p.entry);
        // With no fixed size, the checks inside only_picture are the whole test for this entry.
        if (p.width == 0) continue;
        EXPECT_EQ(w.right - w.left + 1, p.width) << "bank " << p.entry;
        EXPECT_EQ(w.bottom - w.top + 1, p.height) << "bank " << p.entry;
    }
}

TEST(ImageBanks, CloudFogsTheViewAndBurstHangsBelowItsAnchor) {
    const WalkedPicture cloud = only_picture(4);
    EXPECT_GE(cloud.right - cloud.left + 1, 240);
    EXPECT_LE(cloud.right - cloud.left + 1, 255);
    const WalkedPicture burst = only_picture(13);
    // Rows count downwards from the anchor, so 50 to 75 puts all 26 rows below it.
    EXPECT_EQ(burst.top, 50);
    EXPECT_EQ(burst.bottom, 75);
}

}  // namespace
