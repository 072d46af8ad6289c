#include "view/object_pictures.h"

#include <gtest/gtest.h>

#include <set>

#include "view/view_fixture.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

class PlainPicture : public testing::TestWithParam<Adapter> {
  protected:
    ViewScreen s{GetParam()};
    static constexpr uint8_t kInkCga = 2, kInkEga = 13;
    uint8_t ink() const { return s.cga() ? kInkCga : kInkEga; }

    void draw(const PictureBytes& picture, int sx, int sy, uint16_t d) {
        const std::vector<uint8_t> bytes = picture.done();
        draw_plain_picture_bytes(s.g, bytes, static_cast<int16_t>(sx), static_cast<int16_t>(sy), d);
    }
    Pixels inked() const {
        Pixels out;
        for (const auto& p : s.marked(0)) out.insert(p);
        return out;
    }
};

// At distance 0 the 1026th row is left out and the next row takes its place: rows_above 0, so row j lies
// at r = j (as a signed byte: the rows past 127 wrap above the anchor).
TEST_P(PlainPicture, FullSizeAtDistanceZeroDropsThe1026thRow) {
    PictureBytes picture(0);
    for (int j = 1; j <= 1025; ++j) picture.row(0, 0, kInkCga, kInkEga);
    picture.row(50, 50, kInkCga, kInkEga);  // row 1026: dropped
    picture.row(60, 60, kInkCga, kInkEga);  // row 1027: drawn in its place, at r = 1026 = 2 as a byte
    s.g.view.view_top = -300;
    s.g.view.view_bottom = 600;
    draw(picture, 100, 100, 0);
    int column_150 = 0, column_160 = 0;
    for (int y = 0; y < 200; ++y) {
        column_150 += s.pixel(150, y) == ink();
        column_160 += s.pixel(160, y) == ink();
    }
    EXPECT_EQ(column_150, 0);
    EXPECT_EQ(column_160, 1);
    EXPECT_EQ(s.pixel(160, 102), ink());
    EXPECT_EQ(s.pixel(100, 101), ink()) << "row 1 at full size";
}

// Row j drawn at its own column 3j; which columns stay empty shows which rows were left out.
TEST_P(PlainPicture, FartherPicturesLeaveOutMoreRows) {
    struct Case {
        uint16_t d;
        std::vector<int> dropped;  // of rows 1..30
    };
    const Case cases[] = {
        {100, {12, 25}},                    // s = 12: the 12th, then one in every 13
        {512, {4, 9, 14, 19, 24, 29}},      // s = 4
        {513, {3, 7, 11, 15, 19, 23, 27}},  // s = 3
        {600, {3, 7, 11, 15, 19, 23, 27}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        s.clear(0);
        s.set_front_windows();
        PictureBytes picture(0);
        for (int j = 1; j <= 30; ++j)
            picture.row(static_cast<int8_t>(3 * j), static_cast<int8_t>(3 * j), kInkCga, kInkEga);
        draw(picture, 100, 40, c.d);
        const int k = 1024 - c.d;
        std::vector<int> missing;
        int drawn = 0;
        for (int j = 1; j <= 30; ++j) {
            const int x = 100 + (3 * j * k >> 10);
            bool found = false;
            for (int y = 33; y <= 119; ++y) found = found || s.pixel(x, y) == ink();
            if (found) {
                ++drawn;
                // The rows that are kept close up: the n-th kept row lies at r = n.
                EXPECT_EQ(s.pixel(x, 40 + (drawn * k >> 10)), ink()) << "row " << j;
            } else {
                missing.push_back(j);
            }
        }
        EXPECT_EQ(missing, c.dropped);
    }
}

TEST_P(PlainPicture, AtDistance1023EverythingLandsOnTheAnchor) {
    PictureBytes picture(5);
    for (int j = 0; j < 11; ++j) picture.row(-20, 20, kInkCga, kInkEga);
    draw(picture, 150, 80, 1023);
    const Pixels drawn = inked();
    EXPECT_FALSE(drawn.empty());
    for (const auto& [x, y] : drawn) {
        EXPECT_TRUE(x == 149 || x == 150) << x;
        EXPECT_TRUE(y == 79 || y == 80) << y;
    }
    s.clear(0);
    s.set_front_windows();
    draw(picture, 150, 80, 1024);
    EXPECT_TRUE(inked().empty()) << "shrunk to nothing";
    draw(picture, 150, 80, 1400);
    EXPECT_TRUE(inked().empty()) << "past the vanishing distance nothing is drawn either";
}

TEST_P(PlainPicture, RowsOutsideTheWindowAndTheNarrowedClip) {
    // A row above the window is skipped and drawing goes on; the first row below it ends the picture,
    // even when later rows (r wrapping past 127) would come back into the window.
    s.g.view.view_top = 20;
    s.g.view.view_bottom = 160;
    PictureBytes picture(0);
    for (int j = 1; j <= 150; ++j) picture.row(-100, 100, kInkCga, kInkEga);
    draw(picture, 20, 150, 0);
    draw(picture, 300, 150, 0);
    EXPECT_EQ(s.count_of(0, 0, 319, 150, ink()), 0);
    EXPECT_TRUE(s.all_of(17, 151, 120, 160, ink())) << "the clip window 16..303 narrowed by one";
    EXPECT_TRUE(s.all_of(200, 151, 302, 160, ink()));
    EXPECT_EQ(s.pixel(16, 155), 0);
    EXPECT_EQ(s.pixel(303, 155), 0);
    EXPECT_EQ(s.count_of(0, 161, 319, 199, ink()), 0);
    EXPECT_EQ(s.g.gfx.draw.clip_left, 16) << "the clip window comes back";
    EXPECT_EQ(s.g.gfx.draw.clip_right, 303);

    s.clear(0);
    s.set_front_windows();
    PictureBytes top_cut(3);
    top_cut.row(-5, 5, kInkCga, kInkEga).row(-5, 5, kInkCga, kInkEga).row(-5, 5, kInkCga, kInkEga);
    draw(top_cut, 160, 34, 0);  // rows 32, 33, 34: the first lies above view_top 33
    EXPECT_EQ(s.count_of(0, 32, 319, 32, ink()), 0);
    EXPECT_EQ(s.count_of(155, 33, 165, 34, ink()), 22);
}

TEST_P(PlainPicture, ColoursComeFromTheAdaptersBits) {
    PictureBytes picture(0);
    picture.row(0, 7, 7, 9).same_row(8, 11, 3, 14);
    draw(picture, 160, 60, 0);
    if (s.cga()) {
        // CGA 7 is the dither 1 0 1 0 (on an odd row shifted by one pixel), 3 is white.
        EXPECT_EQ(s.row(61)[160], 0);
        EXPECT_EQ(s.row(61)[161], 1);
        EXPECT_EQ(s.pixel(168, 61), 3);
    } else {
        EXPECT_TRUE(s.all_of(160, 61, 167, 61, 9));
        EXPECT_TRUE(s.all_of(168, 61, 171, 61, 14));
    }
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, PlainPicture, testing::Values(Adapter::kCga, Adapter::kEga),
                         adapter_name);

class TurnedPicture : public testing::TestWithParam<Adapter> {
  protected:
    ViewScreen s{GetParam()};

    // Draws one span on a white window and returns the pixels it changed.
    Pixels draw_span(int8_t x1, int8_t x2, uint8_t cga, uint8_t ega, uint16_t d, uint8_t rotation,
                     uint8_t mirrored = 0) {
        const uint8_t white = s.cga() ? 3 : 15;
        s.clear(white);
        s.set_front_windows();
        PictureBytes picture(0);
        picture.row(x1, x2, cga, ega);
        const std::vector<uint8_t> bytes = picture.done();
        draw_turned_picture_bytes(s.g, bytes, 160, 80, d, mirrored, rotation);
        Pixels out;
        for (const auto& p : s.marked(white)) out.insert(p);
        return out;
    }
    static Pixels shifted(const Pixels& p, int dx) {
        Pixels out;
        for (const auto& [x, y] : p) out.insert({x + dx, y});
        return out;
    }
    static Pixels joined(const Pixels& a, const Pixels& b) {
        Pixels out = a;
        out.insert(b.begin(), b.end());
        return out;
    }
};

TEST_P(TurnedPicture, UnturnedSpanIsALineOneRowBelowTheAnchor) {
    // x values pass through the cosine 255 (10 -> 9, -10 -> -10); row 1 lands one row down.
    Pixels expected;
    for (int x = 150; x <= 169; ++x) expected.insert({x, 81});
    EXPECT_EQ(draw_span(-10, 10, 2, 13, 0, 0), expected);
    // Mirrored: 2..10 becomes -10..-2.
    expected.clear();
    for (int x = 150; x <= 158; ++x) expected.insert({x, 81});
    EXPECT_EQ(draw_span(2, 10, 2, 13, 0, 0, 0xFF), expected);
    // A quarter turn clockwise stands it upright one column left of the anchor.
    expected.clear();
    for (int y = 70; y <= 89; ++y) expected.insert({159, y});
    EXPECT_EQ(draw_span(-10, 10, 2, 13, 0, 0x40), expected);
}

TEST_P(TurnedPicture, ThickeningByDistanceRotationWidthAndColour) {
    // A span of width 1 in colour 0 is never thickened: that gives the bare line to compare with.
    const Pixels bare = draw_span(40, 41, 0, 0, 400, 10);
    ASSERT_FALSE(bare.empty());
    const Pixels both_sides = joined(joined(bare, shifted(bare, 1)), shifted(bare, -1));
    EXPECT_EQ(draw_span(40, 41, 2, 13, 400, 10), both_sides) << "within 512: one either side";
    EXPECT_EQ(draw_span(40, 41, 2, 13, 512, 10),
              joined(joined(draw_span(40, 41, 0, 0, 512, 10), shifted(draw_span(40, 41, 0, 0, 512, 10), 1)),
                     shifted(draw_span(40, 41, 0, 0, 512, 10), -1)));
    const Pixels bare_600 = draw_span(40, 41, 0, 0, 600, 10);
    EXPECT_EQ(draw_span(40, 41, 2, 13, 600, 10), joined(bare_600, shifted(bare_600, 1))) << "within 712: one";
    EXPECT_EQ(draw_span(40, 41, 2, 13, 713, 10), draw_span(40, 41, 0, 0, 713, 10)) << "beyond 712: none";
    for (uint8_t axis : {0x00, 0x40, 0x80, 0xC0}) {
        EXPECT_EQ(draw_span(40, 41, 2, 13, 400, axis), draw_span(40, 41, 0, 0, 400, axis)) << int(axis);
    }
    // Wider than one, colour 0 is thickened too.
    const Pixels wide_bare = draw_span(-30, 30, 2, 13, 800, 10);
    EXPECT_EQ(draw_span(-30, 30, 0, 0, 400, 10).size(), draw_span(-30, 30, 2, 13, 400, 10).size());
    EXPECT_GT(draw_span(-30, 30, 0, 0, 400, 10).size(), wide_bare.size());
}

TEST_P(TurnedPicture, LinesStayInsideTheShrunkWindowAndUseSolidColours) {
    // An anchor near the window's corner: the clipped line and its thickening stay inside the window.
    PictureBytes picture(20);
    for (int j = 0; j < 40; ++j) picture.row(-100, 100, 5, 12);
    const std::vector<uint8_t> bytes = picture.done();
    s.clear(0);
    s.set_front_windows();
    draw_turned_picture_bytes(s.g, bytes, 20, 40, 100, 0, 20);
    for (const auto& [x, y] : s.marked(0)) {
        ASSERT_GE(x, 17);
        ASSERT_LE(x, 303);
        ASSERT_GE(y, 34);
        ASSERT_LE(y, 118);
    }
    // On CGA a dither (5) is drawn as 0: nothing shows on black.
    if (s.cga()) {
        EXPECT_TRUE(s.marked(0).empty());
    } else {
        EXPECT_FALSE(s.marked(0).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, TurnedPicture, testing::Values(Adapter::kCga, Adapter::kEga),
                         adapter_name);

}  // namespace
