#include "host/common/frame_pace.h"

#include <gtest/gtest.h>

TEST(FramePace, ThePaceKeepsItsStepAndALateFrameIsShownAtOnce) {
    constexpr uint64_t kMs = 1'000'000, kPeriod = 100 * kMs;
    struct Case {
        uint64_t previous, now, expected;
    };
    const Case cases[] = {
        {1000 * kMs, 1001 * kMs, 1100 * kMs},  // a quick frame waits for its due time
        {1000 * kMs, 1099 * kMs, 1100 * kMs},
        {1000 * kMs, 1130 * kMs, 1100 * kMs},  // 30 ms late: shown at once, the next step unchanged
        {1000 * kMs, 1250 * kMs, 1250 * kMs},  // after a long gap the pace starts again
        {0, 1000 * kMs, 1000 * kMs},           // the first frame
    };
    for (const Case& c : cases) {
        EXPECT_EQ(next_frame_due(c.previous, c.now, kPeriod), c.expected) << c.now / kMs;
    }
}
