// Objects at any position and attitude the simulation can produce, seen through every view on both
// adapters: the drawing stays inside the back buffer (run it under the sanitizers) and, in the outside
// view, inside its window; the draw list never outgrows its room and is always ordered far to near.
#include <gtest/gtest.h>

#include "gfx/display.h"
#include "math/trig_cache.h"
#include "view/compose_view.h"
#include "view/random_world.h"
#include "view/set_up_view.h"
#include "view/view_fixture.h"

namespace {

class AnyWorld : public testing::TestWithParam<Adapter> {
  protected:
    ViewScreen s{GetParam()};
    RandomWorld random{20261220};
};

TEST_P(AnyWorld, EveryViewDrawsInsideTheBackBuffer) {
    // The EGA page shown on screen must never be drawn on: all drawing goes to the page behind it.
    s.clear(0);
    present_frame(s.g);
    const auto visible_page = [&] {
        return std::vector<uint32_t>(s.pc.video.ega.begin(), s.pc.video.ega.begin() + 8000);
    };
    const std::vector<uint32_t> shown = visible_page();
    int beyond_vanishing = 0;  // entries whose scaled distance reaches 1024
    for (int frame = 0; frame < 2000; ++frame) {
        random.fly_anywhere(s.g);
        random.fill_world(s.g);
        PlatformState& p = s.g.platform;
        const int view = frame % 5;
        p.outside_view = view == 4 ? 0xFF : 0;
        p.look_direction = static_cast<uint8_t>(view == 4 ? 0 : view);
        p.look_angle = look::kAngle[p.look_direction];
        p.chase_zoom = static_cast<uint8_t>(random.between(0, 2));
        s.g.world.combat.in_cloud = 0;
        s.g.gfx.draw.pen_colour = 0;
        clear_screen(s.g);
        set_up_view(s.g);
        std::vector<std::vector<uint8_t>> set_up;
        if (view == 4) {
            for (int y = 0; y < 200; ++y) set_up.push_back(s.row(y));
        }
        trig_of_player(s.g);
        compose_view(s.g);
        SCOPED_TRACE(frame);

        const ViewState& v = s.g.view;
        ASSERT_LE(v.draw_count, kDrawListCapacity);
        for (int i = 0; i < v.draw_count; ++i) {
            if (i + 1 < v.draw_count) {
                ASSERT_GE(depth_of(v.draw_list[i]), depth_of(v.draw_list[i + 1]));
            }
            beyond_vanishing += depth_of(v.draw_list[i]) >> size_class_of(v.draw_list[i]) >= 1024 ? 1 : 0;
        }
        if (view == 4) {
            // Nothing outside the outside view's window is touched: what the set-up drew stays.
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < 320; ++x) {
                    const bool inside = x >= 16 && x <= 304 && y >= 32 && y <= 168;
                    if (!inside) {
                        ASSERT_EQ(s.pixel(x, y), set_up[y][x]) << x << "," << y;
                    }
                }
            }
        }
        if (!s.cga()) {
            ASSERT_EQ(visible_page(), shown);
        }
    }
    EXPECT_GT(beyond_vanishing, 0) << "objects near the range box's far corners were reached";
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, AnyWorld, testing::Values(Adapter::kCga, Adapter::kEga), adapter_name);

}  // namespace
