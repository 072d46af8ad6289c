// The data area's pictures drawn by the game's own span drawer land where the menus and lists expect them.
#include <gtest/gtest.h>

#include "data/image_areas.h"
#include "gfx/screen_fixture.h"
#include "gfx/span_image.h"

namespace {

// Starts inside out, so the first pixel replaces all four edges. If nothing was drawn, right stays
// -1 and left 999, and the width comes to -999, which no expected size matches.
struct Box {
    int left = 999, top = 999, right = -1, bottom = -1;
};

class DataAreaPicture : public testing::TestWithParam<Adapter> {
  protected:
    Screen screen{GetParam()};

    void draw(uint16_t position, int x, int y) {
        screen.clear(0);
        // The clip spans the full 320 columns, so the sides of a picture are not cut before it is
        // measured.
        screen.g.gfx.draw.clip_left = 0;
        screen.g.gfx.draw.clip_right = 319;
        screen.g.gfx.draw.image_bank = image_area::kDataArea;
        screen.g.gfx.draw.cursor_x = static_cast<int16_t>(x);
        screen.g.gfx.draw.cursor_y = static_cast<int16_t>(y);
        draw_span_image(screen.g, position);
    }
    Box drawn_box() const {
        Box b;
        for (const auto& [x, y] : screen.marked(0)) {
            b.left = std::min(b.left, x), b.right = std::max(b.right, x);
            b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
        }
        return b;
    }
};

// Around the anchor (238, 52) the box reaches 6 left, 6 right, 6 up and 4 down, making 13 by 11
// pixels.
TEST_P(DataAreaPicture, TickMarkCoversItsMenuBoxInTheTextColour) {
    draw(data_area_pictures.tick_mark, 238, 52);
    const Box b = drawn_box();
    EXPECT_EQ(b.left, 232);
    EXPECT_EQ(b.right, 244);
    EXPECT_EQ(b.top, 46);
    EXPECT_EQ(b.bottom, 56);
    for (const auto& [x, y] : screen.marked(0))
        EXPECT_EQ(screen.pixel(x, y), screen.cga() ? 3 : 15) << x << "," << y;
}

TEST_P(DataAreaPicture, BadgesFitTheirBoxesAroundTheAnchor) {
    struct Case {
        uint16_t position;
        int width, height;
    };
    for (const Case c :
         {Case{data_area_pictures.roundel_badge, 14, 14}, Case{data_area_pictures.cross_badge, 16, 14}}) {
        draw(c.position, 208, 50);
        const Box b = drawn_box();
        EXPECT_EQ(b.right - b.left + 1, c.width);
        EXPECT_EQ(b.bottom - b.top + 1, c.height);
        // An even width has no middle pixel, so the halved sum may be one off: columns 201 to 214
        // give 207 for an anchor at 208.
        EXPECT_LE(std::abs((b.left + b.right) / 2 - 208), 1);
        EXPECT_LE(std::abs((b.top + b.bottom) / 2 - 50), 1);
    }
}

// Runs each test once per adapter, as the expected colour numbers differ between CGA and EGA.
INSTANTIATE_TEST_SUITE_P(BothAdapters, DataAreaPicture, testing::Values(Adapter::kCga, Adapter::kEga),
                         adapter_name);

}  // namespace
