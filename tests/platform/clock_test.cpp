/*
 * Checks that wait_seconds ends on the right clock reading and that the snapshot keeps the time
 * the wait began. The fake clock moves forward a little with each reading, so a polling loop makes
 * progress without real time passing.
 */
#include "platform/clock.h"

#include "platform_fixture.h"

namespace {

struct WaitCase {
    int hour, minute, second, hundredths;
    uint8_t seconds;
    int end_hour, end_minute, end_second;
};

class WaitSeconds : public PlatformTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitSeconds, EndsAtTheFirstReadingThatManySecondsOn) {
    const WaitCase c = GetParam();
    constexpr uint64_t kStep = 1000;  // the clock moves 1 ms per read
    host.step_us_per_clock_read = kStep;
    // Set one step early because the clock advances before it answers, so the first reading is
    // exactly the start time in the case.
    host.now_us = time_of_day(c.hour, c.minute, c.second, c.hundredths) - kStep;

    wait_seconds(g, c.seconds);

    const uint64_t end = time_of_day(c.end_hour, c.end_minute, c.end_second, 0);
    // Brings the clock back into one day, so that the wait past midnight compares with 00:00:00.
    const uint64_t now = host.now_us % time_of_day(24, 0, 0, 0);
    EXPECT_GE(now, end);
    // The wait may overshoot by less than one reading. It counts changes of the whole second and
    // not elapsed time: one second from 12:00:00.99 ends at 12:00:01.00.
    EXPECT_LT(now, end + kStep);
    const ClockSnapshot& snapshot = g.platform.clock_snapshot;
    // Polling must not overwrite the snapshot: it still holds the start time, hundredths included,
    // after the wait.
    EXPECT_EQ(snapshot.delay_seconds, c.seconds);
    EXPECT_EQ(snapshot.clock_hour, c.hour);
    EXPECT_EQ(snapshot.clock_minute, c.minute);
    EXPECT_EQ(snapshot.clock_second, c.second);
    EXPECT_EQ(snapshot.clock_hundredths, c.hundredths);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitSeconds,
                         ::testing::Values(WaitCase{10, 59, 58, 0, 5, 11, 0, 3},  // across a minute change
                                           WaitCase{12, 0, 0, 99, 1, 12, 0, 1},   // ends a hundredth later
                                           WaitCase{12, 0, 0, 0, 1, 12, 0, 1},
                                           WaitCase{12, 30, 20, 50, 8, 12, 30, 28},
                                           WaitCase{23, 59, 59, 50, 1, 0, 0, 0}));  // past midnight

TEST_F(PlatformTest, ClockSnapshotHandsBackTheHundredths) {
    host.now_us = time_of_day(9, 8, 7, 65);
    EXPECT_EQ(take_clock_snapshot(g), 65);
    const ClockSnapshot& snapshot = g.platform.clock_snapshot;
    EXPECT_EQ(snapshot.clock_hour, 9);
    EXPECT_EQ(snapshot.clock_minute, 8);
    EXPECT_EQ(snapshot.clock_second, 7);
    EXPECT_EQ(snapshot.clock_hundredths, 65);
}

}  // namespace
