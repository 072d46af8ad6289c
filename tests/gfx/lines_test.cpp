/*
 * Checks the line, vertical line, frame and fill routines on both adapters by reading back the
 * pixels that differ from a known background. A test puts ends, colour and cursor into the shared
 * draw state, calls the routine, then compares the pixels, and often the draw state left behind,
 * with what is expected. Expected pixels come from hand-written lists or from walked(), a plain
 * pixel-by-pixel model that the faster row-by-row drawing must match. Widened lines are also
 * compared with their single lines drawn in turn, down to the EGA latches.
 */
#include <algorithm>

#include "gfx/line.h"
#include "gfx/rect.h"
#include "gfx/vline.h"
#include "screen_fixture.h"

namespace {

using Pixels = std::vector<std::pair<int, int>>;

// Row by row and left to right within a row, the order marked() returns. The default order of
// pairs would go column by column and fail the comparison.
Pixels sorted(Pixels p) {
    std::sort(p.begin(), p.end(),
              [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    return p;
}

class Lines : public testing::TestWithParam<Adapter> {};

TEST_P(Lines, BresenhamDrawsBothEndsAndTiesTakeTheMinorStep) {
    struct Case {
        int16_t x1, y1, x2, y2;
        Pixels pixels;
    };
    // The lists follow an error term that starts at 2 * minor - major and steps the minor axis
    // when it is zero or more. For (0,0)-(4,2) it starts at 0, a tie, so the second pixel is
    // already (1,1); the term is then -4, which keeps (2,1) on the same row.
    const Case cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
        {10,
         10,
         0,
         0,
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}},
        {0, 4, 4, 2, {{0, 4}, {1, 3}, {2, 3}, {3, 2}, {4, 2}}},  // rising: the vertical step is -1
        {100, 50, 103, 50, {{100, 50}, {101, 50}, {102, 50}, {103, 50}}},
        {0, 3, 0, 1, {{0, 1}, {0, 2}, {0, 3}}},  // a vertical line may use column 0
        {319, 199, 319, 199, {{319, 199}}},
        {5, 7, 11, 8, {{5, 7}, {6, 7}, {7, 7}, {8, 8}, {9, 8}, {10, 8}, {11, 8}}},
        {0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},  // runs of dx / dy pixels
        {0, 0, 9, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")");
        Screen s(GetParam());
        s.g.gfx.draw.pen_colour = 3;
        s.g.gfx.draw.draw_x1 = c.x1;
        s.g.gfx.draw.draw_y1 = c.y1;
        s.g.gfx.draw.draw_x2 = c.x2;
        s.g.gfx.draw.draw_y2 = c.y2;
        draw_line(s.g);
        EXPECT_EQ(s.marked(0), sorted(c.pixels));
        if (!s.cga()) s.expect_controller_at_rest();
    }
}

// The pixels of the line from (x1, y1) to (x2, y2) one by one, as the rule walks them; those off the screen
// left out.
Pixels walked(int x1, int y1, int x2, int y2) {
    // Walked from the left end whichever end was given first: a tie goes to the minor step, so
    // walking from the other end could pick different pixels.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    Pixels p;
    const auto plot = [&](int x, int y) {
        // Only the plotting is cut at the screen's edge. The walk goes on through hidden pixels,
        // so the visible part of a line keeps the steps of the whole line.
        if (x >= 0 && x <= 319 && y >= 0 && y <= 199) p.emplace_back(x, y);
    };
    // Horizontal, vertical and single-point lines need no error term: one of the two loops, or
    // both, runs just once. Only y needs min and max, as x is already in order.
    if (x1 == x2 || y1 == y2) {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            for (int x = x1; x <= x2; ++x) plot(x, y);
        return p;
    }
    const int dx = x2 - x1, dy = std::abs(y2 - y1), step = y2 > y1 ? 1 : -1;
    // An exact diagonal counts as x-major. Its error term starts at major and changes by 0 each
    // time, so both axes step at each pixel.
    const bool x_major = dy <= dx;
    const int major = x_major ? dx : dy, minor = x_major ? dy : dx;
    int e = 2 * minor - major, x = x1, y = y1;
    // Runs major + 1 times, so that both ends are plotted.
    for (int n = 0; n <= major; ++n) {
        plot(x, y);
        const bool minor_step = e >= 0;
        // For (0,0)-(6,2) the term goes -2, 2, -6, -2, 2, -6, -2: a row step follows the second
        // and the fifth pixel, giving runs of 2, 3 and 2.
        e += minor_step ? 2 * minor - 2 * major : 2 * minor;
        if (x_major) {
            ++x;
            if (minor_step) y += step;
        } else {
            y += step;
            if (minor_step) ++x;
        }
    }
    return p;
}

// Lines drawn row by row, alone and widened as a turned picture's thickening draws them, set exactly the
// pixels the walk visits (a widened line: the walks of the line and of its copies one pixel aside), and no
// others, anywhere on or partly off the screen.
TEST_P(Lines, EveryLineSetsThePixelsOfItsWalk) {
    // A fixed seed, so a failure comes back with the same line on the next run.
    uint32_t seed = 2026;
    const auto any = [&](int low, int high) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so they are dropped before
        // the remainder is taken. Both bounds can be returned.
        return low + static_cast<int>((seed >> 8) % static_cast<uint32_t>(high - low + 1));
    };
    for (int n = 0; n < 300; ++n) {
        Screen s(GetParam());
        s.clear(1);
        // clear() leaves the window's left edge at 16, while walked() keeps pixels from column 0
        // on.
        s.g.gfx.draw.clip_left = 0;
        // Starts reach up to 30 columns or rows outside the screen, so that some lines are cut and
        // some miss it altogether.
        const int x1 = any(-30, 350), y1 = any(-30, 230);
        const int long_or_short = any(0, 1) ? 300 : 12;
        const int x2 = x1 + any(-long_or_short, long_or_short), y2 = y1 + any(-long_or_short, long_or_short);
        // Goes round three forms: n % 3 of 0 is the plain line, 1 adds the copy on the right, 2
        // adds both copies.
        const int left = n % 3 == 2 ? 1 : 0, right = n % 3 != 0 ? 1 : 0;
        SCOPED_TRACE(testing::Message() << "(" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ") widened "
                                        << left << "," << right);
        Pixels expected;
        for (int shift = -left; shift <= right; ++shift) {
            const Pixels one = walked(x1 + shift, y1, x2 + shift, y2);
            expected.insert(expected.end(), one.begin(), one.end());
        }
        // Neighbouring copies overlap: a horizontal line of 5 pixels widened on both sides sets 7
        // pixels, not 15. Any order that brings equal pixels together will do for unique();
        // sorted() gives the final one.
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        // The plain line goes through draw_line() and the draw state, the others through
        // draw_widened_line(), which takes its ends and colour as arguments. Colour 2 stands out
        // from the background of 1 in both.
        if (left == 0 && right == 0) {
            s.g.gfx.draw.pen_colour = 2;
            s.g.gfx.draw.draw_x1 = static_cast<int16_t>(x1);
            s.g.gfx.draw.draw_y1 = static_cast<int16_t>(y1);
            s.g.gfx.draw.draw_x2 = static_cast<int16_t>(x2);
            s.g.gfx.draw.draw_y2 = static_cast<int16_t>(y2);
            draw_line(s.g);
        } else {
            draw_widened_line(s.g, s.cga(), x1, y1, x2, y2, 2, left, right);
        }
        ASSERT_EQ(s.marked(1), sorted(expected));
        if (!s.cga()) s.expect_controller_at_rest();
    }
}

// A widened line on the screen, drawn in one run a row, leaves the page and the EGA controller (latches and
// all) as its lines drawn one after another leave them: the line, the one to its right, then the one to its
// left. Over a speckled page, so that the latches show which word was read last and what it held; every kind
// of line, at every place of its first pixel in its byte.
TEST_P(Lines, WidenedLinesLeaveWhatTheirLinesDrawnInTurnLeave) {
    struct Kind {
        const char* name;
        int dx, dy;
    };
    const Kind kinds[] = {
        {"a point", 0, 0},
        {"horizontal", 37, 0},
        {"vertical", 0, 9},
        {"vertical, rising", 0, -6},
        {"steep", 3, 11},
        {"steep, rising", 4, -9},
        {"diagonal", 7, 7},
        {"two rows", 9, 1},
        {"two rows, rising", 4, -1},
        {"two columns", 1, 8},
        {"two columns, rising", 1, -5},
        {"short runs", 13, 4},
        {"short runs, rising", 11, -5},
        {"long runs", 150, 3},
        {"long runs, rising", 61, -2},
        {"nearly horizontal", 250, 1},
    };
    const std::pair<int, int> widenings[] = {{0, 0}, {0, 1}, {1, 1}};
    uint32_t seed = 1918;
    for (const Kind& kind : kinds) {
        for (int place = 0; place < 8; ++place) {
            for (auto [left, right] : widenings) {
                // Column 40 starts a byte on both adapters, so place is the first pixel's position
                // in its EGA byte. Rising lines start at row 150 and the others at 30, which keeps
                // all of them, copies included, on the screen: the longest ends at 47 + 250 + 1 =
                // 298.
                const int x1 = 40 + place, y1 = kind.dy < 0 ? 150 : 30, x2 = x1 + kind.dx, y2 = y1 + kind.dy;
                SCOPED_TRACE(testing::Message()
                             << kind.name << " from x " << x1 << " widened " << left << "," << right);
                Screen widened(GetParam()), in_turn(GetParam());
                for (uint32_t& word : widened.pc.video.ega) word = seed = seed * 1103515245u + 12345u;
                for (uint8_t& byte : widened.g.gfx.cga_back_buffer)
                    byte = static_cast<uint8_t>(seed = seed * 69069u + 1);
                // Both screens must start from the same speckle, or the comparisons below would
                // show differences that the drawing did not make.
                in_turn.pc.video.ega = widened.pc.video.ega;
                in_turn.g.gfx.cga_back_buffer = widened.g.gfx.cga_back_buffer;

                draw_widened_line(widened.g, widened.cga(), x1, y1, x2, y2, 2, left, right);
                in_turn.g.gfx.draw.pen_colour = 2;
                // The order matters: the last line drawn decides what the latches hold, so the
                // left copy must come after the right one.
                std::vector<int> shifts{0};
                if (right) shifts.push_back(1);
                if (left) shifts.push_back(-1);
                for (int shift : shifts) {
                    in_turn.g.gfx.draw.draw_x1 = static_cast<int16_t>(x1 + shift);
                    in_turn.g.gfx.draw.draw_y1 = static_cast<int16_t>(y1);
                    in_turn.g.gfx.draw.draw_x2 = static_cast<int16_t>(x2 + shift);
                    in_turn.g.gfx.draw.draw_y2 = static_cast<int16_t>(y2);
                    draw_line(in_turn.g);
                }
                ASSERT_TRUE(widened.g.gfx.cga_back_buffer == in_turn.g.gfx.cga_back_buffer);
                ASSERT_TRUE(widened.pc.video.ega == in_turn.pc.video.ega);
                ASSERT_EQ(widened.pc.video.gc.latch, in_turn.pc.video.gc.latch);
                if (!widened.cga()) widened.expect_controller_at_rest();
            }
        }
    }
}

// draw_line() swaps the ends in the draw state itself, x and y together, and leaves them so. Code
// that draws on from the old end must set it again.
TEST_P(Lines, RightToLeftLinesLeaveTheirEndpointsSwapped) {
    Screen s(GetParam());
    s.g.gfx.draw.draw_x1 = 10;
    s.g.gfx.draw.draw_y1 = 10;
    s.g.gfx.draw.draw_x2 = 0;
    s.g.gfx.draw.draw_y2 = 0;
    draw_line(s.g);
    EXPECT_EQ(s.g.gfx.draw.draw_x1, 0);
    EXPECT_EQ(s.g.gfx.draw.draw_y1, 0);
    EXPECT_EQ(s.g.gfx.draw.draw_x2, 10);
    EXPECT_EQ(s.g.gfx.draw.draw_y2, 10);
}

TEST_P(Lines, LinesKeepTheOtherPixelsOfTheirBytes) {
    Screen s(GetParam());
    const uint8_t background = background_for(GetParam());
    s.clear(background);
    s.g.gfx.draw.pen_colour = 2;
    s.g.gfx.draw.draw_x1 = 30;
    s.g.gfx.draw.draw_y1 = 60;
    s.g.gfx.draw.draw_x2 = 45;
    s.g.gfx.draw.draw_y2 = 62;
    draw_line(s.g);
    Pixels expected;
    // With dx 15 and dy 2 the row changes after columns 33 and 41. Each of the three runs starts
    // and ends inside a byte, so neighbouring background pixels would show a wrong mask.
    for (int x = 30; x <= 45; ++x) expected.emplace_back(x, x < 34 ? 60 : x < 42 ? 61 : 62);
    EXPECT_EQ(s.marked(background), sorted(expected));
}

TEST_P(Lines, VerticalLinesSkipTheOuterColumnsAndChangeNoRegister) {
    for (int16_t column : {0, 319, 1, 318}) {
        SCOPED_TRACE(column);
        Screen s(GetParam());
        s.g.gfx.draw.pen_colour = 1;
        s.g.gfx.draw.cursor_x = column;
        s.g.gfx.draw.draw_y1 = 20;
        // The ends are given bottom first; unlike draw_line(), draw_vline() must leave them in
        // that order.
        s.g.gfx.draw.draw_y2 = 17;
        const DrawState before = s.g.gfx.draw;
        draw_vline(s.g);
        Pixels expected;
        // Columns 0 and 319 draw nothing here, although draw_line() may use column 0 for a
        // vertical line.
        if (column != 0 && column != 319)
            for (int y = 17; y <= 20; ++y) expected.emplace_back(column, y);
        EXPECT_EQ(s.marked(0), expected);
        EXPECT_TRUE(before == s.g.gfx.draw);
        if (!s.cga()) s.expect_controller_at_rest();
    }
}

TEST_P(Lines, FrameSidesAreUnclippedAndItsTopAndBottomClipped) {
    Screen s(GetParam());
    s.clear(0);  // window 16..304
    s.g.gfx.draw.pen_colour = 3;
    s.g.gfx.draw.cursor_x = 77;
    s.g.gfx.draw.draw_x1 = 8;
    s.g.gfx.draw.draw_y1 = 40;
    s.g.gfx.draw.draw_x2 = 312;
    s.g.gfx.draw.draw_y2 = 80;
    frame_rect(s.g);
    Pixels expected;
    // Built in the order of marked(), so it needs no sorting. The sides at 8 and 312 lie outside
    // the window and still show, while the top and bottom stop at 16 and 304, leaving gaps at the
    // corners.
    for (int y = 40; y <= 80; ++y) {
        if (y == 40 || y == 80) {
            expected.emplace_back(8, y);
            for (int x = 16; x <= 304; ++x) expected.emplace_back(x, y);
            expected.emplace_back(312, y);
        } else {
            expected.emplace_back(8, y);
            expected.emplace_back(312, y);
        }
    }
    EXPECT_EQ(s.marked(0), expected);
    EXPECT_EQ(s.g.gfx.draw.cursor_x, 77);
    EXPECT_EQ(s.g.gfx.draw.cursor_y, 80);
    // The clipped ends of the horizontal edges stay in the draw state, so the caller's 8 and 312
    // are lost; cursor_x is kept.
    EXPECT_EQ(s.g.gfx.draw.draw_x1, 16);
    EXPECT_EQ(s.g.gfx.draw.draw_x2, 304);
}

TEST_P(Lines, FillRectKeepsItsColumnsAndLeavesTheCursorBelow) {
    Screen s(GetParam());
    s.clear(0);
    s.g.gfx.draw.pen_colour = 2;
    s.g.gfx.draw.draw_x1 = 0;
    s.g.gfx.draw.draw_y1 = 100;
    s.g.gfx.draw.draw_x2 = 20;
    s.g.gfx.draw.draw_y2 = 102;
    fill_rect(s.g);
    Pixels expected;
    for (int y = 100; y <= 102; ++y)
        for (int x = 16; x <= 20; ++x) expected.emplace_back(x, y);
    EXPECT_EQ(s.marked(0), expected);
    // Only columns 16 to 20 are filled, yet draw_x1 is still 0 afterwards, unlike after
    // frame_rect(). The cursor ends one row below the last filled row, 102 + 1.
    EXPECT_EQ(s.g.gfx.draw.draw_x1, 0);
    EXPECT_EQ(s.g.gfx.draw.draw_x2, 20);
    EXPECT_EQ(s.g.gfx.draw.cursor_y, 103);
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, Lines, testing::Values(Adapter::kCga, Adapter::kEga), adapter_name);

}  // namespace
