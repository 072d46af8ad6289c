// Each picture the game draws at a fixed point stays inside the box its place on the screen allows.
#include <gtest/gtest.h>

#include <cstring>

#include "art/span_walk.h"
#include "data/art_catalogue.h"

namespace {

struct Placement {
    const char* name;
    int anchor_x, anchor_y;
    int left, top, right, bottom;  // the screen box the picture must stay in
};

// Anchors and boxes of the cockpit views, the menus and lists, and the medal and crash screens.
constexpr Placement kPlacements[] = {
    {"tick_mark", 238, 52, 232, 46, 244, 56},
    {"roundel_badge", 208, 8, 201, 1, 214, 14},
    {"cross_badge", 208, 8, 200, 1, 215, 14},
    {"propeller[0]", 160, 82, 58, 39, 262, 110},
    {"propeller[1]", 160, 82, 58, 39, 262, 110},
    {"propeller[2]", 160, 82, 58, 39, 262, 110},
    {"panel_left", 80, 159, 0, 120, 160, 199},
    {"panel_right", 239, 159, 160, 120, 319, 199},
    {"strut_left", 44, 73, 20, 28, 68, 119},
    {"strut_right", 279, 73, 255, 28, 303, 119},
    {"gun_flash_1", 160, 98, 122, 89, 198, 106},
    {"gun_flash_2", 160, 98, 122, 89, 198, 106},
    {"gun_sight", 160, 104, 62, 87, 259, 120},
    {"side_rim_british", 160, 174, 33, 151, 287, 199},
    {"side_rim_german", 160, 174, 33, 151, 287, 199},
    {"side_wing_british", 160, 75, 33, 1, 287, 151},
    {"side_wing_german", 160, 75, 33, 1, 287, 151},
    {"rear_cockpit_rim_british", 160, 182, 33, 166, 287, 199},
    {"rear_cockpit_rim_german", 160, 182, 33, 166, 287, 199},
    {"tail_unit_british", 160, 118, 33, 73, 287, 165},
    {"tail_unit_german", 160, 118, 33, 73, 287, 165},
};

// The medals are drawn round the middle of the award screen and pinned on the uniforms at their anchors;
// each is about 50 by 70.
TEST(PictureExtent, MedalsAreAboutFiftyBySeventy) {
    for (const char* name : {"medals[0]", "medals[1]", "medals[2]", "medals[3]", "medals[4]", "medals[5]"}) {
        const ArtPicture* p = nullptr;
        for (const ArtPicture& q : art_catalogue())
            if (std::strcmp(q.name, name) == 0) p = &q;
        ASSERT_NE(p, nullptr) << name;
        const WalkedPicture w = *walk_picture(p->area, p->position).picture;
        EXPECT_NEAR(w.right - w.left + 1, 50, 8) << name;
        EXPECT_NEAR(w.bottom - w.top + 1, 70, 6) << name;
        EXPECT_LE(std::abs(w.left + w.right), 4) << name;  // centred on the anchor
        EXPECT_LE(std::abs(w.top + w.bottom), 4) << name;
    }
}

struct Pin {
    const char* name;
    int x, y;
};

// Where the record and crash screens draw these pictures; everything drawn must land on the screen.
TEST(PictureExtent, MedalsOnTheUniformsAndWrecksOnTheCrashSiteStayOnTheScreen) {
    constexpr Pin kPins[] = {{"medals[0]", 270, 104}, {"medals[1]", 214, 105}, {"medals[2]", 164, 104},
                             {"medals[3]", 112, 107}, {"medals[4]", 292, 108}, {"medals[5]", 160, 52},
                             {"wrecks[0]", 164, 80},  {"wrecks[1]", 156, 76}};
    for (const Pin pin : kPins) {
        const ArtPicture* p = nullptr;
        for (const ArtPicture& q : art_catalogue())
            if (std::strcmp(q.name, pin.name) == 0) p = &q;
        ASSERT_NE(p, nullptr) << pin.name;
        const WalkedPicture w = *walk_picture(p->area, p->position).picture;
        EXPECT_GE(pin.x + w.left, 0) << pin.name;
        EXPECT_LE(pin.x + w.right, 319) << pin.name;
        EXPECT_GE(pin.y + w.top, 0) << pin.name;
        EXPECT_LE(pin.y + w.bottom, 189) << pin.name;  // above the name line of the record screen
    }
}

const ArtPicture* find(const char* name) {
    for (const ArtPicture& p : art_catalogue())
        if (std::strcmp(p.name, name) == 0) return &p;
    return nullptr;
}

TEST(PictureExtent, FixedPicturesStayInTheirBoxes) {
    for (const Placement& want : kPlacements) {
        const ArtPicture* p = find(want.name);
        ASSERT_NE(p, nullptr) << want.name;
        EXPECT_EQ(p->anchor_x, want.anchor_x) << want.name;
        EXPECT_EQ(p->anchor_y, want.anchor_y) << want.name;
        const WalkResult walked = walk_picture(p->area, p->position);
        ASSERT_TRUE(walked.picture) << want.name << ": " << walked.fault;
        const WalkedPicture& w = *walked.picture;
        EXPECT_GE(want.anchor_x + w.left, want.left) << want.name;
        EXPECT_LE(want.anchor_x + w.right, want.right) << want.name;
        EXPECT_GE(want.anchor_y + w.top, want.top) << want.name;
        EXPECT_LE(want.anchor_y + w.bottom, want.bottom) << want.name;
    }
}

// The panel and the view pictures fill the rows the view window leaves them, so nothing of an earlier
// view shows through.
TEST(PictureExtent, SetUpPicturesCoverTheirWholeBand) {
    for (const char* name : {"panel_left", "panel_right", "side_rim_british", "side_rim_german",
                             "rear_cockpit_rim_british", "rear_cockpit_rim_german"}) {
        const ArtPicture* p = find(name);
        ASSERT_NE(p, nullptr) << name;
        const WalkedPicture w = *walk_picture(p->area, p->position).picture;
        EXPECT_EQ(p->anchor_x + w.left, p->left) << name;
        EXPECT_EQ(p->anchor_x + w.right, p->right) << name;
        EXPECT_EQ(p->anchor_y + w.top, p->top) << name;
        EXPECT_EQ(p->anchor_y + w.bottom, p->bottom) << name;
    }
}

}  // namespace
