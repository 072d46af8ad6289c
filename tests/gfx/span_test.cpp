/*
 * Sets the pen, the row and the two ends in the drawing state, calls draw_span and compares whole
 * rows of the back buffer with the expected ones. The clip tests run on both adapters and also
 * check the clipped ends and the visible flag that the call writes back. The dither test is for
 * CGA alone, where colours above 3 become patterns of two pixel values.
 */
#include "gfx/span.h"

#include "screen_fixture.h"

namespace {

// For a span that is not visible, first and last are not checked.
struct ClipCase {
    int16_t x1, x2;
    bool visible;
    int16_t first, last;  // the pixels drawn and the clipped ends left in draw_x1, draw_x2
};

class SpanClip : public testing::TestWithParam<Adapter> {};

// A span that meets the window 16..304 only in an edge pixel is dropped: 5..16 vanishes, while
// 16..17 is drawn whole. A single pixel inside the window, such as 100..100, is kept.
TEST_P(SpanClip, SpansAreCutToTheWindowAndOneEdgePixelIsDropped) {
    const ClipCase cases[] = {
        {0, 319, true, 16, 304},   // the whole width after clear_screen
        {5, 16, false, 0, 0},      // reaches the left edge with one pixel
        {304, 310, false, 0, 0},   // starts on the right edge
        {200, 10, true, 16, 200},  // given right to left
        {100, 100, true, 100, 100}, {16, 17, true, 16, 17},
        {303, 304, true, 303, 304}, {-40, -20, false, 0, 0},
        {330, 400, false, 0, 0},    {21, 34, true, 21, 34},  // partial bytes on both ends
        {9, 12, false, 0, 0},
    };
    const Adapter adapter = GetParam();
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << ".." << c.x2);
        Screen s(adapter);
        s.clear(background_for(adapter));
        // The pen must be set after clear, which uses the same field for the background colour.
        s.g.gfx.draw.pen_colour = ink_for(adapter);
        s.g.gfx.draw.cursor_y = 41;
        s.g.gfx.draw.draw_x1 = c.x1;
        s.g.gfx.draw.draw_x2 = c.x2;
        draw_span(s.g);
        EXPECT_EQ(s.g.gfx.draw.span_visible, c.visible ? 1 : 0);
        if (c.visible) {
            EXPECT_EQ(s.g.gfx.draw.draw_x1, c.first);
            EXPECT_EQ(s.g.gfx.draw.draw_x2, c.last);
            EXPECT_EQ(s.row(41),
                      Screen::expected_row(background_for(adapter), c.first, c.last, ink_for(adapter)));
        } else {
            // A last column of -1 leaves no ink, so this is a row of plain background.
            EXPECT_EQ(s.row(41), Screen::expected_row(background_for(adapter), 0, -1, 0));
        }
        EXPECT_EQ(s.row(40), Screen::expected_row(background_for(adapter), 0, -1, 0));
        EXPECT_EQ(s.row(42), Screen::expected_row(background_for(adapter), 0, -1, 0));
        if (!s.cga()) s.expect_controller_at_rest();
    }
}

TEST_P(SpanClip, RowsOffTheScreenAreLeftOut) {
    Screen s(GetParam());
    s.clear(0);
    // Both buffers are compared whole, because a write for a row off the screen could land on some
    // other row.
    const auto before = s.g.gfx.cga_back_buffer;
    const auto planes_before = s.pc.video.ega;
    for (int16_t row : {-1, 200, 204, -300}) {
        s.g.gfx.draw.pen_colour = 3;
        s.g.gfx.draw.cursor_y = row;
        s.g.gfx.draw.draw_x1 = 0;
        s.g.gfx.draw.draw_x2 = 319;
        draw_span(s.g);
    }
    EXPECT_EQ(s.g.gfx.cga_back_buffer, before);
    EXPECT_TRUE(s.pc.video.ega == planes_before);
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, SpanClip, testing::Values(Adapter::kCga, Adapter::kEga), adapter_name);

// Pixels of a CGA span from column 20 on, for each colour on an even and an odd row.
TEST(CgaSpan, DitherPatternsShiftOnePixelOnOddRows) {
    // The pixels are indexed by column modulo 4. Column 20 is a multiple of 4, so pixels[0] is the
    // leftmost one drawn.
    struct Case {
        uint16_t colour;
        int16_t row;
        uint8_t pixels[4];
    };
    const Case cases[] = {
        {4, 10, {0, 3, 0, 3}}, {4, 11, {3, 0, 3, 0}},  {7, 10, {1, 0, 1, 0}}, {7, 11, {0, 1, 0, 1}},
        {9, 0, {1, 2, 1, 2}},  {9, 199, {2, 1, 2, 1}}, {2, 11, {2, 2, 2, 2}}, {5, 3, {3, 1, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour " << c.colour << " row " << c.row);
        Screen s(Adapter::kCga);
        s.g.gfx.draw.pen_colour = c.colour;
        s.g.gfx.draw.cursor_y = c.row;
        s.g.gfx.draw.draw_x1 = 20;
        s.g.gfx.draw.draw_x2 = 35;
        draw_span(s.g);
        for (int x = 20; x <= 35; ++x) EXPECT_EQ(s.pixel(x, c.row), c.pixels[x % 4]) << "x " << x;
    }
}

}  // namespace
