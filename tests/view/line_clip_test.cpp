#include "view/line_clip.h"

#include <gtest/gtest.h>

#include <random>

#include "view/view_fixture.h"

namespace {

struct Segment {
    int x1, y1, x2, y2;
};

class LineClip : public testing::Test {
  protected:
    ViewScreen s;
    // The front view window: L 18, R 302, T 34, B 118 once shrunk by one.
    static constexpr int L = 18, R = 302, T = 34, B = 118;

    Segment clip(Segment in) {
        DrawState& d = s.g.gfx.draw;
        d.draw_x1 = static_cast<int16_t>(in.x1);
        d.draw_y1 = static_cast<int16_t>(in.y1);
        d.draw_x2 = static_cast<int16_t>(in.x2);
        d.draw_y2 = static_cast<int16_t>(in.y2);
        clip_line_to_view(s.g);
        return {d.draw_x1, d.draw_y1, d.draw_x2, d.draw_y2};
    }
    bool visible() const { return s.g.gfx.draw.span_visible != 0; }
};

TEST_F(LineClip, CutsAtTheLeftBoundByTheTruncatedSlope) {
    const Segment out = clip({L - 10, 50, L + 10, 60});
    ASSERT_TRUE(visible());
    EXPECT_EQ(out.x1, L);
    EXPECT_EQ(out.y1, 55);
    EXPECT_EQ(out.x2, L + 10);
    EXPECT_EQ(out.y2, 60);
}

TEST_F(LineClip, CutsBothEndsAndOrdersThemTopToBottom) {
    struct Case {
        Segment in, out;
    };
    const Case cases[] = {
        // right end beyond R: y2 = y1 + (R - x1)(y2 - y1)/(x2 - x1), truncated toward zero
        {{100, 50, 400, 80}, {100, 50, R, 70}},
        // given bottom-up, it comes back top-down
        {{150, 100, 160, 40}, {160, 40, 150, 100}},
        // above the top: x1 = x2 - (x2 - x1)(y2 - T)/(y2 - y1)
        {{100, 0, 120, 100}, {107, T, 120, 100}},
        // below the bottom: x2 = x1 + (B - y1)(x2 - x1)/(y2 - y1)
        {{100, 100, 110, 200}, {100, 100, 101, B}},
        // a steep line through the whole window, cut on all four bounds in turn
        {{0, 0, 320, 200}, {54, T, 189, B}},
        // a vertical line inside the columns
        {{200, -50, 200, 500}, {200, T, 200, B}},
    };
    for (const Case& c : cases) {
        const Segment out = clip(c.in);
        SCOPED_TRACE(testing::Message() << c.in.x1 << "," << c.in.y1 << " - " << c.in.x2 << "," << c.in.y2);
        ASSERT_TRUE(visible());
        EXPECT_EQ(out.x1, c.out.x1);
        EXPECT_EQ(out.y1, c.out.y1);
        EXPECT_EQ(out.x2, c.out.x2);
        EXPECT_EQ(out.y2, c.out.y2);
    }
}

TEST_F(LineClip, RejectsSegmentsOnOrBeyondTheBounds) {
    const Segment rejected[] = {
        {L, 40, L, 100},                 // on the left bound
        {R, 40, R + 5, 100},             // on and beyond the right bound
        {100, T, 200, T},                // on the top bound
        {100, B, 200, B + 40},           // on and below the bottom
        {0, 20, 40, -30},                // left of and above the window's corner
        {L - 20, T + 5, L + 5, T - 20},  // crosses the corner outside the window
    };
    for (const Segment& in : rejected) {
        clip(in);
        EXPECT_FALSE(visible()) << in.x1 << "," << in.y1 << " - " << in.x2 << "," << in.y2;
    }
    clip({L + 1, T + 1, L + 1, T + 1});
    EXPECT_TRUE(visible()) << "a single point just inside the bounds";
}

// Whatever the segment, what is left lies within the shrunk window, on the segment, top end first.
TEST_F(LineClip, AnySegmentEndsInsideTheShrunkWindow) {
    std::mt19937 random(1917);
    std::uniform_int_distribution<int> coordinate(-20000, 20000);
    std::uniform_int_distribution<int> near(-40, 360);
    for (int i = 0; i < 20000; ++i) {
        const bool far = i % 2 == 0;
        const Segment in{far ? coordinate(random) : near(random), far ? coordinate(random) : near(random),
                         near(random), near(random)};
        const Segment out = clip(in);
        if (!visible()) continue;
        SCOPED_TRACE(testing::Message() << in.x1 << "," << in.y1 << " - " << in.x2 << "," << in.y2);
        for (const auto& [x, y] : {std::pair{out.x1, out.y1}, std::pair{out.x2, out.y2}}) {
            ASSERT_GE(x, L);
            ASSERT_LE(x, R);
            ASSERT_GE(y, T);
            ASSERT_LE(y, B);
        }
        ASSERT_LE(out.y1, out.y2);
    }
}

}  // namespace
