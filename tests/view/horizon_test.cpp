#include "view/horizon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>

#include "gfx/cga_patterns.h"
#include "gfx/display.h"
#include "gfx/rect.h"
#include "math/trig.h"
#include "view/view_fixture.h"
#include "view/view_windows.h"

namespace {

// The front view window: 17..303 across, 33..119 down.
constexpr int kLeft = 17, kRight = 303, kTop = 33, kBottom = 119;

class Horizon : public testing::TestWithParam<Adapter> {
  protected:
    ViewScreen s{GetParam()};

    uint8_t sky() const { return colour(s.g.gfx.display.sky_colour, 0); }
    uint8_t ground() const { return colour(s.g.gfx.display.ground_colour, 0); }
    // The pixel value a colour number leaves at column x of row y (a CGA dither alternates).
    uint8_t colour(uint16_t number, int x, int y = kTop) const {
        if (!s.cga()) return static_cast<uint8_t>(number);
        const uint8_t pattern = cga_span_pattern(number, static_cast<int16_t>(y));
        return static_cast<uint8_t>(pattern >> ((3 - x % 4) * 2) & 3);
    }
    bool matches(int x, int y, uint16_t number) const { return s.pixel(x, y) == colour(number, x, y); }
    bool row_is(int y, uint16_t number) const {
        for (int x = kLeft; x <= kRight; ++x)
            if (!matches(x, y, number)) return false;
        return true;
    }
    int not_of(uint16_t number) const {
        int n = 0;
        for (int y = kTop; y <= kBottom; ++y)
            for (int x = kLeft; x <= kRight; ++x) n += matches(x, y, number) ? 0 : 1;
        return n;
    }
    bool window_is(uint16_t number) const {
        for (int y = kTop; y <= kBottom; ++y)
            if (!row_is(y, number)) return false;
        return true;
    }

    void draw(uint8_t roll, int8_t pitch) {
        ViewState& v = s.g.view;
        v.view_roll = roll;
        v.view_pitch = static_cast<uint8_t>(pitch);
        v.horizon_cos = cos8(roll);
        v.horizon_sin = sin8(roll);
        draw_horizon(s.g);
    }
    // The bytes of the window's rows in the back buffer.
    std::vector<uint8_t> window_bytes(const ViewWindows& w) const {
        std::vector<uint8_t> bytes;
        for (int y = w.view_top; y <= w.view_bottom; ++y) {
            if (s.cga()) {
                const auto* row =
                    &s.g.gfx.cga_back_buffer[pixel_address_cga(0, static_cast<int16_t>(y)).offset];
                bytes.insert(bytes.end(), row, row + 80);
            } else {
                const uint16_t at = pixel_address_ega(0, static_cast<int16_t>(y)).offset;
                for (int p = 0; p < 4; ++p)
                    for (uint16_t i = 0; i < 40; ++i) bytes.push_back(s.pc.video.plane_byte(p, at + i));
            }
        }
        return bytes;
    }
    // Paint the screen in a colour the horizon never uses, so that anything left unpainted shows.
    void prime() {
        s.clear(s.cga() ? 2 : 5);
        s.set_front_windows();
    }
};

TEST_P(Horizon, LevelViewSplitsAtRow100) {
    prime();
    draw(0, 0);
    const DisplayConfig& c = s.g.gfx.display;
    for (int y = kTop; y <= kBottom; ++y)
        EXPECT_TRUE(row_is(y, y < 100 ? c.sky_colour : c.ground_colour)) << y;
    // Nothing outside the window is touched.
    EXPECT_EQ(s.pixel(kLeft - 1, 60), s.cga() ? 2 : 5);
    EXPECT_EQ(s.pixel(kRight + 1, 60), s.cga() ? 2 : 5);
    EXPECT_EQ(s.pixel(100, kTop - 1), s.cga() ? 2 : 5);
    EXPECT_EQ(s.pixel(100, kBottom + 1), s.cga() ? 2 : 5);
}

TEST_P(Horizon, PastPitch26TheWindowIsOneColourWhateverTheRoll) {
    const DisplayConfig& c = s.g.gfx.display;
    for (uint8_t roll : {0, 0x20, 0x40, 0x90, 0xE0}) {
        prime();
        draw(roll, 27);
        EXPECT_TRUE(window_is(c.ground_colour)) << int(roll);
        prime();
        draw(roll, -27);
        EXPECT_TRUE(window_is(c.sky_colour)) << int(roll);
    }
}

TEST_P(Horizon, AtPitch26TheLineStillCrossesTheWindow) {
    const DisplayConfig& c = s.g.gfx.display;
    // Rolled 30h, pitch 26 moves the centre 155 pixels toward the top right corner (to (303, 40)), which
    // the line leaves on its sky side; at 27 the whole window is ground.
    prime();
    draw(0x30, 26);
    const int sky_in_corner = not_of(c.ground_colour);
    EXPECT_GT(sky_in_corner, 0);
    EXPECT_LT(sky_in_corner, 40);
    EXPECT_TRUE(matches(kRight, kTop, c.sky_colour));
    prime();
    draw(0x30, 27);
    EXPECT_TRUE(window_is(c.ground_colour));
    // The same nose up with the view upside down (roll B0h): a corner of ground in a sky window.
    prime();
    draw(0xB0, -26);
    const int ground_in_corner = not_of(c.sky_colour);
    EXPECT_GT(ground_in_corner, 0);
    EXPECT_LT(ground_in_corner, 40);
    // Level, nose up 2 moves the line 12 rows down.
    prime();
    draw(0, -2);
    for (int y = kTop; y <= kBottom; ++y)
        EXPECT_TRUE(row_is(y, y < 112 ? c.sky_colour : c.ground_colour)) << y;
}

TEST_P(Horizon, LinePushedOutOfTheWindowLeavesTheFarSide) {
    const DisplayConfig& c = s.g.gfx.display;
    // Level at pitch 26 the line lies on row -55, above the window: only the lower fill runs.
    prime();
    draw(0, 26);
    EXPECT_TRUE(window_is(c.ground_colour));
    prime();
    draw(0, -26);  // row 255, below the window: only the upper fill
    EXPECT_TRUE(window_is(c.sky_colour));
    // Rolled 90 degrees the line stands upright beside the window (centre at x 315 or 5): the window is
    // painted in the colour of the side it lies on, not left as it was.
    prime();
    draw(0x40, 26);
    EXPECT_TRUE(window_is(c.ground_colour));
    prime();
    draw(0x40, -26);
    EXPECT_TRUE(window_is(c.sky_colour));
    prime();
    draw(0xC0, 26);
    EXPECT_TRUE(window_is(c.ground_colour));
}

// Each roll quadrant: which colour lies above and below the line, and left and right of it on its rows.
TEST_P(Horizon, ColoursFollowTheRollQuadrant) {
    const DisplayConfig& c = s.g.gfx.display;
    struct Case {
        uint8_t roll;
        bool sky_above;  // the top rows of the window
        bool sky_left;   // the left end of the line's middle row
    };
    // A gentle tilt in each quadrant keeps the line across the window from side to side.
    const Case cases[] = {
        {0x02, true, false},   // 00h-3Fh: sky above, ground below; ground left, sky right
        {0x7E, false, false},  // 40h-7Fh: ground above, sky below
        {0x82, false, true},   // 80h-BFh: ground above, sky below; sky left
        {0xFE, true, true},    // C0h-FFh: sky above, ground below
    };
    for (const Case& k : cases) {
        prime();
        draw(k.roll, 0);
        SCOPED_TRACE(int(k.roll));
        EXPECT_TRUE(row_is(kTop, k.sky_above ? c.sky_colour : c.ground_colour));
        EXPECT_TRUE(row_is(kBottom, k.sky_above ? c.ground_colour : c.sky_colour));
        EXPECT_EQ(s.pixel(kLeft, 100), colour(k.sky_left ? c.sky_colour : c.ground_colour, kLeft, 100));
        EXPECT_EQ(s.pixel(kRight, 100), colour(k.sky_left ? c.ground_colour : c.sky_colour, kRight, 100));
    }
}

TEST_P(Horizon, UpsideDownTheSkyIsBelowAndTheNoseDownMovesItDown) {
    const DisplayConfig& c = s.g.gfx.display;
    prime();
    draw(0x80, 0);
    // roll 128: cos -255 and sin 0, the line from (670, 100) to (-350, 100) on row 100
    for (int y = kTop; y <= kBottom; ++y)
        EXPECT_TRUE(row_is(y, y < 100 ? c.ground_colour : c.sky_colour)) << y;
    prime();
    draw(0x80, 2);  // hy = 100 - floor(12 * -255 / 256) = 112
    for (int y = kTop; y <= kBottom; ++y)
        EXPECT_TRUE(row_is(y, y < 112 ? c.ground_colour : c.sky_colour)) << y;
}

TEST_P(Horizon, TiltedLineMeetsEachRowAtTheWalkedColumn) {
    const DisplayConfig& c = s.g.gfx.display;
    prime();
    draw(0x10, 0);  // sin 98, cos 236: the line from (-312, -96) to (632, 296), y-minor
    // Clipped, it enters the window at (17, 41), whose row the walk visits only there (the pixel at x
    // takes the right colour): rows down to 41 are sky, and every row below changes from ground on the
    // left to sky on the right exactly once.
    for (int y = kTop; y <= 41; ++y) EXPECT_TRUE(row_is(y, c.sky_colour)) << y;
    for (int y = 42; y <= kBottom; ++y) {
        int changes = 0;
        for (int x = kLeft; x < kRight; ++x) changes += s.pixel(x, y) != s.pixel(x + 1, y) ? 1 : 0;
        if (!s.cga()) {
            EXPECT_EQ(changes, 1) << y;
        }
        EXPECT_EQ(s.pixel(kLeft, y), colour(c.ground_colour, kLeft, y)) << y;
        EXPECT_EQ(s.pixel(kRight, y), colour(c.sky_colour, kRight, y)) << y;
    }
    // The line runs down to the right: row 100 meets it at the centre column.
    EXPECT_EQ(s.pixel(159, 100), colour(c.ground_colour, 159, 100));
    EXPECT_EQ(s.pixel(161, 100), colour(c.sky_colour, 161, 100));
}

// Every frame repaints the whole view window, whatever the roll and pitch, in the cockpit views and the
// outside view: drawn over two different previous pictures, the window comes out the same, so nothing
// of the previous frame is left in it (the bottom row included).
TEST_P(Horizon, EveryAttitudeRepaintsTheWholeWindow) {
    const ViewWindows* windows[] = {&cockpit_windows[0], &cockpit_windows[1], &cockpit_windows[2],
                                    &cockpit_windows[3], &outside_windows};
    for (const ViewWindows* w : windows) {
        set_view_window(s.g, *w);
        set_clip_window(s.g, *w);
        const auto drawn_over = [&](uint16_t previous, uint8_t roll, int8_t pitch) {
            DrawState& d = s.g.gfx.draw;
            d.pen_colour = previous;
            d.draw_x1 = w->view_left;
            d.draw_x2 = w->view_right;
            d.draw_y1 = w->view_top;
            d.draw_y2 = w->view_bottom;
            fill_rect(s.g);
            draw(roll, pitch);
            return window_bytes(*w);
        };
        for (int pitch = -27; pitch <= 27; ++pitch) {
            for (int roll = 0; roll < 256; ++roll) {
                const auto r = static_cast<uint8_t>(roll);
                const auto p = static_cast<int8_t>(pitch);
                ASSERT_EQ(drawn_over(1, r, p), drawn_over(2, r, p))
                    << "roll " << roll << ", pitch " << pitch << ", window top " << w->view_top;
            }
        }
    }
}

// Where the line crosses a row on the window's last column, that pixel is in the right colour, as on
// every other crossing (rolled 45 to 2Dh, nose down 21..26, the line meets the right edge of the front
// window on some row).
TEST_P(Horizon, ACrossingOnTheLastColumnPaintsItInTheRightColour) {
    DisplayConfig& c = s.g.gfx.display;
    if (s.cga()) c.ground_colour = 3;  // solid, unlike the dithered ground, so that every pixel tells
    for (int8_t pitch = 21; pitch <= 26; ++pitch) {
        prime();
        draw(45, pitch);
        bool crossed = false;
        for (int y = kTop; y <= kBottom; ++y)
            crossed |= matches(kRight - 1, y, c.ground_colour) && matches(kRight, y, c.sky_colour);
        EXPECT_TRUE(crossed) << int(pitch);
    }
}

// Drawn straight into the page, every attitude in every view's window leaves the page, the EGA controller
// (registers and latches) and the drawing registers as drawing every span plainly does: each frame drawn
// over the last, on a page of noise, so that whatever lies beside the window must be kept.
TEST_P(Horizon, EveryAttitudeDrawsAsDrawnPlainly) {
    ViewScreen plain{GetParam()};
    plain.g.view.draw_plainly = 1;
    const auto page = [](ViewScreen& screen) {
        return std::span(screen.pc.video.ega).subspan(pixel_address_ega(0, 0).offset, 8000);
    };
    const auto drew_the_same = [&] {
        const GraphicsController& p = plain.pc.video.gc;
        const GraphicsController& f = s.pc.video.gc;
        return plain.g.gfx.cga_back_buffer == s.g.gfx.cga_back_buffer &&
               std::ranges::equal(page(plain), page(s)) && p.index == f.index && p.set_reset == f.set_reset &&
               p.enable_set_reset == f.enable_set_reset && p.bit_mask == f.bit_mask && p.latch == f.latch &&
               plain.g.gfx.draw == s.g.gfx.draw;
    };
    std::mt19937 noise(1916);
    const ViewWindows* windows[] = {&cockpit_windows[0], &cockpit_windows[1], &cockpit_windows[2],
                                    &cockpit_windows[3], &outside_windows};
    for (const ViewWindows* w : windows) {
        for (size_t at = 0; at < s.g.gfx.cga_back_buffer.size(); ++at)
            s.g.gfx.cga_back_buffer[at] = static_cast<uint8_t>(noise());
        for (uint32_t& word : page(s)) word = static_cast<uint32_t>(noise());
        for (ViewScreen* screen : {&plain, &s}) {
            set_view_window(screen->g, *w);
            set_clip_window(screen->g, *w);
        }
        plain.g.gfx.cga_back_buffer = s.g.gfx.cga_back_buffer;
        std::ranges::copy(page(s), page(plain).begin());
        for (int pitch = -27; pitch <= 27; ++pitch) {
            for (int roll = 0; roll < 256; ++roll) {
                for (ViewScreen* screen : {&plain, &s}) {
                    ViewState& v = screen->g.view;
                    v.view_roll = static_cast<uint8_t>(roll);
                    v.view_pitch = static_cast<uint8_t>(pitch);
                    v.horizon_cos = cos8(v.view_roll);
                    v.horizon_sin = sin8(v.view_roll);
                    draw_horizon(screen->g);
                }
                ASSERT_TRUE(drew_the_same())
                    << "roll " << roll << ", pitch " << pitch << ", window top " << w->view_top;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, Horizon, testing::Values(Adapter::kCga, Adapter::kEga), adapter_name);

}  // namespace
