/*
 * Puts a scan code into the platform state, runs handle_function_keys and checks the fields it
 * leaves behind. A table of keys covers view, zoom and quit from one fixed starting state; a
 * separate test covers the facing direction and the screen clear.
 */
#include "view/view_keys.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "pc/keyboard.h"
#include "platform/platform_fixture.h"

namespace {

using ViewKeys = PlatformTest;

struct FunctionKeyCase {
    uint8_t fkey_scan;
    uint8_t outside_view, chase_zoom, quit_requested;
};

class FunctionKeys : public ViewKeys, public ::testing::WithParamInterface<FunctionKeyCase> {};

TEST_P(FunctionKeys, ChooseTheViewOrAskToQuit) {
    const FunctionKeyCase c = GetParam();
    // From this start a row of 0xFF, 1, 0 means that nothing changed, as for no key at all or for
    // F3, whose zoom is already set.
    g.platform.outside_view = 0xFF;
    g.platform.chase_zoom = 1;
    g.platform.fkey_scan = c.fkey_scan;
    handle_function_keys(g);
    EXPECT_EQ(g.platform.outside_view, c.outside_view);
    EXPECT_EQ(g.platform.chase_zoom, c.chase_zoom);
    EXPECT_EQ(g.platform.quit_requested, c.quit_requested);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FunctionKeys,
    ::testing::Values(FunctionKeyCase{0, 0xFF, 1, 0}, FunctionKeyCase{scan::kF1, 0, 1, 0},
                      FunctionKeyCase{scan::kF2, 0xFF, 0, 0}, FunctionKeyCase{scan::kF3, 0xFF, 1, 0},
                      FunctionKeyCase{scan::kF4, 0xFF, 2, 0}, FunctionKeyCase{0x3F, 0xFF, 1, 0},
                      FunctionKeyCase{0x43, 0xFF, 1, 0}, FunctionKeyCase{scan::kF10, 0xFF, 1, 1}));

TEST_F(ViewKeys, F1FacesForwardAndOutsideViewsClearTheScreenInBlack) {
    g.platform.look_direction = 3;
    g.platform.look_angle = 0x00;
    g.platform.fkey_scan = scan::kF1;
    handle_function_keys(g);
    EXPECT_EQ(g.platform.look_direction, 0);
    EXPECT_EQ(g.platform.look_angle, 0x40);

    // Both values differ from those expected below, so the checks prove that F3 wrote them.
    g.gfx.draw.pen_colour = 3;
    g.gfx.draw.clip_left = 0;
    g.platform.fkey_scan = scan::kF3;
    handle_function_keys(g);
    EXPECT_EQ(g.gfx.draw.pen_colour, 0);
    EXPECT_EQ(g.gfx.draw.clip_left, 16);  // left as the screen clear leaves it
}

}  // namespace
