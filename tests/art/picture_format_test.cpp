// Every compiled picture obeys the span-image format the drawers read.
#include <gtest/gtest.h>

#include <set>

#include "art/span_walk.h"
#include "data/art_catalogue.h"
#include "data/image_areas.h"

namespace {

TEST(PictureFormat, EveryPictureEndsWithItsMarkAndStartsARow) {
    ASSERT_FALSE(art_catalogue().empty());
    for (const ArtPicture& p : art_catalogue()) {
        const WalkResult walked = walk_picture(p.area, p.position);
        EXPECT_TRUE(walked.picture.has_value()) << p.name << ": " << walked.fault;
    }
}

// walk_picture steps over the picture's second byte, so only this test ties it to the spans: a
// picture reaching from -12 to 9 must store 12.
TEST(PictureFormat, HalfWidthIsTheLargestReachFromTheAnchor) {
    for (const ArtPicture& p : art_catalogue()) {
        const WalkResult walked = walk_picture(p.area, p.position);
        // A picture that cannot be walked has no box to measure; the first test already reports
        // it.
        if (!walked.picture) continue;
        // Offsets are signed bytes, so a left edge of -128 would give a reach of 128; the cap
        // keeps it at 127.
        const int reach = std::min(127, std::max(-walked.picture->left, walked.picture->right));
        EXPECT_EQ(image_area_bytes(p.area).bytes[p.position + 1], reach) << p.name;
    }
}

// Each byte is keyed by area and offset, and size counts the end mark, so pictures may touch but
// not share even that byte.
TEST(PictureFormat, PicturesOfAnAreaDoNotOverlap) {
    std::set<std::pair<uint16_t, uint32_t>> used;
    for (const ArtPicture& p : art_catalogue()) {
        const WalkResult walked = walk_picture(p.area, p.position);
        if (!walked.picture) continue;
        for (uint32_t b = p.position; b < p.position + walked.picture->size; ++b)
            EXPECT_TRUE(used.insert({p.area, b}).second) << p.name << " shares byte " << b;
    }
}

TEST(PictureFormat, DataAreaPositionsNameItsPictures) {
    const auto position_of = [](const char* name) {
        for (const ArtPicture& p : art_catalogue())
            if (p.area == image_area::kDataArea && std::string(p.name) == name)
                return static_cast<int>(p.position);
        // Walked positions start at 0, so -1 marks a missing name.
        return -1;
    };
    EXPECT_EQ(data_area_pictures.tick_mark, position_of("tick_mark"));
    EXPECT_EQ(data_area_pictures.roundel_badge, position_of("roundel_badge"));
    EXPECT_EQ(data_area_pictures.cross_badge, position_of("cross_badge"));
}

}  // namespace
