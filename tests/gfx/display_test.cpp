/*
 * Checks how init_display() sets the adapter up, how pixel addresses are computed, and how a
 * cleared or drawn back buffer reaches the visible page. The set-up tests read the display roles
 * from the game and the video state from the emulated machine. The Presenting tests run once for
 * CGA and once for EGA: they draw through the shared draw state, then compare what the screen
 * shows before and after present_frame().
 */
#include "gfx/display.h"

#include "gfx/span.h"
#include "screen_fixture.h"

namespace {

TEST(Display, CgaSetUpTakesTheCgaColourRoles) {
    Screen s(Adapter::kCga);
    const DisplayConfig& d = s.g.gfx.display;
    EXPECT_EQ(d.display_mode, 4);
    EXPECT_EQ(d.screen_segment, 0xB800);
    EXPECT_EQ(s.pc.video.mode, 4);
    EXPECT_EQ(s.pc.video.page, 0);
    EXPECT_EQ(s.pc.video.cga_palette, 1);
    EXPECT_EQ(s.pc.video.cga_background, 0);
    // Paired by position with the values in cga below. This form of std::equal takes its length
    // from roles alone, so a new role needs its value there too.
    const uint16_t roles[] = {d.sky_colour,   d.ground_colour,   d.text_colour,     d.needle_colour,
                              d.panel_colour, d.backdrop_colour, d.highlight_colour};
    const uint16_t cga[] = {1, 7, 3, 2, 1, 1, 3};
    EXPECT_TRUE(std::equal(std::begin(roles), std::end(roles), std::begin(cga)));
}

TEST(Display, EgaSetUpKeepsTheBuiltInRoles) {
    Screen s(Adapter::kEga);
    // EGA values are the member defaults, so a changed default passes here; only the mode and
    // segment below are pinned by number.
    EXPECT_EQ(s.g.gfx.display, DisplayConfig{});
    EXPECT_EQ(s.g.gfx.display.display_mode, 0x0D);
    EXPECT_EQ(s.g.gfx.display.screen_segment, 0xA000);
    EXPECT_EQ(s.pc.video.mode, 0x0D);
    EXPECT_EQ(s.pc.video.page, 0);
}

TEST(Display, MonoMonitorSetsUpExactlyAsCga) {
    FakeHost host_a, host_b;
    Pc pc_a(host_a), pc_b(host_b);
    Game a(pc_a), b(pc_b);
    init_display(a, 1);
    init_display(b, 3);
    EXPECT_EQ(a.gfx.display, b.gfx.display);
    EXPECT_EQ(pc_a.video.mode, pc_b.video.mode);
    EXPECT_EQ(pc_a.video.cga_palette, pc_b.video.cga_palette);
    EXPECT_EQ(pc_a.video.cga_background, pc_b.video.cga_background);
}

TEST(Display, PixelAddressesFollowTheTwoLayouts) {
    EXPECT_EQ(pixel_address_cga(0, 0).offset, 0);
    EXPECT_EQ(pixel_address_cga(0, 0).shift, 6);
    EXPECT_EQ(pixel_address_cga(319, 199).offset, 8192 + 99 * 80 + 79);
    EXPECT_EQ(pixel_address_cga(319, 199).shift, 0);
    // CGA keeps odd rows 8192 bytes after the even ones, four pixels a byte: (6, 2) is at 2 / 2 *
    // 80 + 6 / 4 = 81, shift 6 - 2 * 2 = 2.
    EXPECT_EQ(pixel_address_cga(6, 2).offset, 81);
    EXPECT_EQ(pixel_address_cga(6, 2).shift, 2);
    EXPECT_EQ(pixel_address_ega(0, 0).offset, 8192);
    EXPECT_EQ(pixel_address_ega(0, 0).bit, 7);
    // EGA rows are 40 bytes in one run, and bit 7 is the leftmost pixel.
    EXPECT_EQ(pixel_address_ega(319, 199).offset, 8192 + 199 * 40 + 39);
    EXPECT_EQ(pixel_address_ega(319, 199).bit, 0);
}

class Presenting : public testing::TestWithParam<Adapter> {};

TEST_P(Presenting, ClearScreenFillsEverythingAndLeavesTheWindowAt16To304) {
    Screen s(GetParam());
    s.clear(2);
    EXPECT_TRUE(s.marked(2).empty());
    EXPECT_EQ(s.g.gfx.draw.clip_left, 16);
    EXPECT_EQ(s.g.gfx.draw.clip_right, 304);
    EXPECT_EQ(s.g.gfx.draw.clip_top, 0);
    EXPECT_EQ(s.g.gfx.draw.clip_bottom, 199);
    if (!s.cga()) s.expect_controller_at_rest();
}

TEST_P(Presenting, PresentFrameCopiesTheBackBufferToTheVisiblePage) {
    Screen s(GetParam());
    s.clear(1);
    s.g.gfx.draw.pen_colour = 3;
    s.g.gfx.draw.cursor_y = 199;
    s.g.gfx.draw.draw_x1 = 100;
    s.g.gfx.draw.draw_x2 = 103;
    draw_span(s.g);
    EXPECT_EQ(s.pc.video.visible_pixel(101, 199), 0);  // nothing shows before the presentation
    present_frame(s.g);
    EXPECT_EQ(s.host.frames_presented, 1);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(s.pc.video.visible_pixel(x, y), s.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(s.pc.video.visible_pixel(101, 199), 3);
    if (!s.cga()) s.expect_controller_at_rest();
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, Presenting, testing::Values(Adapter::kCga, Adapter::kEga),
                         adapter_name);

}  // namespace
