/*
 * Feeds single characters to read_command_key and checks what they do to the throttle and the
 * cockpit view. Keys pass through the emulated keyboard buffer, and the effects are read from the
 * game state, which also decides whether look keys count at all.
 */
#include "platform/keyboard.h"
#include "platform_fixture.h"

namespace {

// The key is pushed with scan code 0, so commands are recognised here by character alone.
uint8_t press(Game& g, uint8_t key) {
    g.pc.keyboard.push({key, 0});
    return read_command_key(g);
}

struct ThrottleCase {
    uint16_t before;
    uint8_t key;
    uint16_t after;
};

class ThrottleKeys : public PlatformTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(ThrottleKeys, MoveBy50WithinTheirLimits) {
    const ThrottleCase c = GetParam();
    g.world.flight.throttle = c.before;
    EXPECT_NE(press(g, c.key), kEscKey);
    EXPECT_EQ(g.world.flight.throttle, c.after);
}

// A step that would pass a limit is refused whole, not clamped: 40 stays 40, while 50 goes to 0
// and 3850 stays put. The unshifted '=' works like '+', but '_' does not work like '-'.
INSTANTIATE_TEST_SUITE_P(Cases, ThrottleKeys,
                         ::testing::Values(ThrottleCase{3800, '+', 3850}, ThrottleCase{3850, '+', 3850},
                                           ThrottleCase{3800, '=', 3850}, ThrottleCase{1800, '=', 1850},
                                           ThrottleCase{1800, '-', 1750}, ThrottleCase{50, '-', 0},
                                           ThrottleCase{40, '-', 40}, ThrottleCase{1800, '_', 1800}));

struct LookCase {
    uint8_t key;
    uint8_t direction, angle;
};

class LookKeys : public PlatformTest, public ::testing::WithParamInterface<LookCase> {
  protected:
    // The view starts at direction 2, so a turn to 0, 1 or 3 shows as a change.
    void SetUp() override {
        g.platform.look_direction = 2;
        g.platform.look_angle = 0xC0;
    }
};

TEST_P(LookKeys, TurnTheCockpitViewDuringAMission) {
    const LookCase c = GetParam();
    g.shell.in_mission = 1;
    EXPECT_EQ(press(g, c.key), 0);
    EXPECT_EQ(g.platform.look_direction, c.direction);
    EXPECT_EQ(g.platform.look_angle, c.angle);
}

// Both refusals are pressed before the check, so a change let through by either one shows. The X
// case cannot show it, as X leads to the starting view.
TEST_P(LookKeys, DoNothingOutsideAMissionOrInTheOutsideView) {
    const LookCase c = GetParam();
    g.shell.in_mission = 0;
    press(g, c.key);
    g.shell.in_mission = 1;
    g.platform.outside_view = 0xFF;
    press(g, c.key);
    EXPECT_EQ(g.platform.look_direction, 2);
    EXPECT_EQ(g.platform.look_angle, 0xC0);
}

// The angle is (direction + 1) * 40h in one byte, so direction 3 wraps from 100h to 00h. Letters
// work in either case.
INSTANTIATE_TEST_SUITE_P(Cases, LookKeys,
                         ::testing::Values(LookCase{'8', 0, 0x40}, LookCase{'w', 0, 0x40},
                                           LookCase{'6', 1, 0x80}, LookCase{'D', 1, 0x80},
                                           LookCase{'X', 2, 0xC0}, LookCase{'4', 3, 0x00},
                                           LookCase{'a', 3, 0x00}));

}  // namespace
