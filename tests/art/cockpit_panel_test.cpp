// The panel halves as the front view draws them: each dial face is bare where its needle sweeps, in the
// colour the needle is wiped with, and the kill board is light wherever tally marks go.
#include <gtest/gtest.h>

#include "data/image_areas.h"
#include "gfx/screen_fixture.h"
#include "gfx/span_image.h"

namespace {

class CockpitPanel : public testing::TestWithParam<Adapter> {
  protected:
    Screen screen{GetParam()};

    void SetUp() override {
        screen.clear(0);
        DrawState& d = screen.g.gfx.draw;
        d.clip_left = 0, d.clip_right = 319;
        d.image_bank = image_area::kCockpit;
        d.cursor_x = 80, d.cursor_y = 159;
        draw_span_image(screen.g, cockpit_pictures.panel_left);
        d.cursor_x = 239, d.cursor_y = 159;
        draw_span_image(screen.g, cockpit_pictures.panel_right);
    }
};

TEST_P(CockpitPanel, NeedleSweepsAreBareFace) {
    const uint8_t light = screen.cga() ? 3 : 15;
    struct Dial {
        int x, y;
        double reach;  // the farthest a needle tip gets: (-6, -6) for the short needles, (-8, -8) for the
                       // long one
        uint8_t face;
    };
    for (const Dial dial : {Dial{106, 149, 8.5, light}, Dial{160, 148, 8.5, 0}, Dial{215, 148, 8.5, light},
                            Dial{137, 178, 11.4, 0}, Dial{185, 178, 8.5, 0}})
        for (int y = dial.y - 13; y <= dial.y + 13; ++y)
            for (int x = dial.x - 13; x <= dial.x + 13; ++x)
                if ((x - dial.x) * (x - dial.x) + (y - dial.y) * (y - dial.y) <= dial.reach * dial.reach) {
                    ASSERT_EQ(screen.pixel(x, y), dial.face)
                        << "dial at " << dial.x << "," << dial.y << ": " << x << "," << y;
                }
}

TEST_P(CockpitPanel, KillBoardIsLightUnderEveryMark) {
    const uint8_t board = screen.pixel(25, 173);
    EXPECT_NE(board, 0);
    for (int y = 173; y <= 195; ++y)
        for (int x = 17; x <= 43; ++x) ASSERT_EQ(screen.pixel(x, y), board) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, CockpitPanel, testing::Values(Adapter::kCga, Adapter::kEga),
                         adapter_name);

}  // namespace
