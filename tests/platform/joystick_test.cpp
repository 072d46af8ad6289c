/*
 * Checks how game port readings become axis counts, button bits, direction codes and menu
 * selections. calibrate_joystick stores the rest position, joystick_direction compares later
 * readings with it and writes a keyboard scan code into nav_scan, and joystick_menu_select builds
 * on that for menus. Calibration therefore has to come before any direction test. Stick and
 * keyboard share nav_scan, so several cases start with a key already in it.
 */
#include "platform/joystick.h"

#include "pc/keyboard.h"
#include "platform_fixture.h"

namespace {

class Joystick : public PlatformTest {
  protected:
    // The game port holds an axis bit for `reads` reads; the read that finds it
    // dropped counts too.
    void stick_at(uint16_t x, uint16_t y) {
        // One less than the wanted reading, so that read_joystick returns exactly x and y. Neither
        // may be 1, since an axis count of 0 means nothing is connected.
        pc.game_port.set_axis(0, static_cast<uint16_t>(x - 1));
        pc.game_port.set_axis(1, static_cast<uint16_t>(y - 1));
    }
    static constexpr uint16_t kCentre = 1000;
};

TEST_F(Joystick, AxisIsTheCountOfReadsAfterASettleAndAShortIdle) {
    // Axis 3 is the Y axis of stick 2; its 700 reads of 1 and the one that finds 0 make 701.
    pc.game_port.set_axis(3, 700);
    EXPECT_EQ(read_joystick(g, 2, joystick::kAxisY), 701);
    EXPECT_EQ(host.busy_iterations, 5u);
    pc.game_port.set_axis(3, 0);  // nothing connected: the bit never drops
    // An axis that never drops ends the count and is reported as 0, which no connected stick can
    // give.
    EXPECT_EQ(read_joystick(g, 2, joystick::kAxisY), 0);
}

TEST_F(Joystick, ButtonsReadAsTwoBitsOneMeaningReleased) {
    struct Case {
        bool first, second;
        uint16_t value;
    };
    // Bit 0 is the first button and bit 1 the second, so the first alone pressed gives 2.
    for (const Case c :
         {Case{false, false, 3}, Case{true, false, 2}, Case{false, true, 1}, Case{true, true, 0}}) {
        pc.game_port.set_button(0, c.first);
        pc.game_port.set_button(1, c.second);
        // Stick 2 gets the opposite state, so its value is 3 minus that of stick 1 and a mix-up of
        // the sticks cannot pass.
        pc.game_port.set_button(2, !c.first);  // stick 2 the other way round
        pc.game_port.set_button(3, !c.second);
        EXPECT_EQ(read_joystick(g, 1, joystick::kButtons), c.value);
        EXPECT_EQ(read_joystick(g, 2, joystick::kButtons), 3 - c.value);
    }
}

struct DirectionCase {
    int16_t dx, dy;  // deflection from the centre, right and back positive
    uint8_t nav_before, nav_after;
};

class JoystickDirection : public Joystick, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(JoystickDirection, TurnsTheDeflectionIntoAKeyCode) {
    const DirectionCase c = GetParam();
    // The stick rests at the centre for calibration and is moved afterwards; the deflection is the
    // difference between the two.
    stick_at(kCentre, kCentre);
    calibrate_joystick(g);
    EXPECT_EQ(g.platform.joystick_centre_x, kCentre);
    EXPECT_EQ(g.platform.joystick_centre_y, kCentre);
    stick_at(static_cast<uint16_t>(kCentre + c.dx), static_cast<uint16_t>(kCentre + c.dy));
    g.platform.nav_scan = c.nav_before;
    joystick_direction(g, 1);
    EXPECT_EQ(g.platform.nav_scan, c.nav_after);
}

// A deflection of 48 counts and 47 does not. A sideways deflection replaces the keyboard's code.
// Back or forward alone combines with a plain Right from the keyboard, giving PgDn, but a PgDn
// with the stick forward becomes plain Up, not PgUp.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickDirection,
    ::testing::Values(DirectionCase{0, 0, scan::kUp, scan::kUp},         // at rest: the keyboard's code stays
                      DirectionCase{47, -47, scan::kLeft, scan::kLeft},  // inside the dead zone
                      DirectionCase{-47, 47, 0, 0},
                      DirectionCase{48, 0, scan::kLeft, scan::kRight},  // X replaces the keyboard's code
                      DirectionCase{-48, 0, 0, scan::kLeft},
                      DirectionCase{48, 48, 0, scan::kPgDn},  // right and back, like PgDn
                      DirectionCase{-48, 48, 0, scan::kEnd}, DirectionCase{48, -48, 0, scan::kPgUp},
                      DirectionCase{-60, -60, 0, scan::kHome}, DirectionCase{0, 48, scan::kUp, scan::kDown},
                      DirectionCase{0, -48, scan::kPgDn, scan::kUp},
                      DirectionCase{0, 48, scan::kRight, scan::kPgDn}));  // keyboard right, stick back

TEST_F(Joystick, ThresholdIsAdjustable) {
    stick_at(kCentre, kCentre);
    calibrate_joystick(g);
    stick_at(kCentre + 100, kCentre);
    // A deflection of 100 lies below 128 and leaves nav_scan alone, then passes 96 and gives
    // Right.
    g.platform.joystick_threshold = 128;
    joystick_direction(g, 1);
    EXPECT_EQ(g.platform.nav_scan, 0);
    g.platform.joystick_threshold = 96;
    joystick_direction(g, 1);
    EXPECT_EQ(g.platform.nav_scan, scan::kRight);
}

// Missing axes read 0 at calibration and afterwards, so the deflection is 0 and stays inside even
// a threshold of 8. The keyboard's code survives.
TEST_F(Joystick, WithNothingConnectedNoDirectionAndNoButton) {
    calibrate_joystick(g);
    EXPECT_EQ(g.platform.joystick_centre_x, 0);
    EXPECT_EQ(g.platform.joystick_centre_y, 0);
    g.platform.joystick_threshold = 8;
    g.platform.nav_scan = scan::kDown;
    joystick_direction(g, 1);
    EXPECT_EQ(g.platform.nav_scan, scan::kDown);
    EXPECT_EQ(read_joystick(g, 1, joystick::kButtons), joystick::kNoButton);
}

TEST_F(Joystick, StickTwoSteersByItsXAndJoystickOnesY) {
    stick_at(kCentre, kCentre);
    calibrate_joystick(g);
    // Reads as 1100, 100 right of the centre calibrated on stick 1. Were axis 3 read as well, the
    // result would be PgDn.
    pc.game_port.set_axis(2, kCentre + 99);  // stick 2 right
    pc.game_port.set_axis(3, kCentre + 99);  // stick 2 back: not read
    joystick_direction(g, 2);
    EXPECT_EQ(g.platform.nav_scan, scan::kRight);
}

TEST_F(Joystick, MenuSelectFiresOnceAndHoldsTheMenuForASecond) {
    stick_at(kCentre, kCentre);
    calibrate_joystick(g);
    // Each clock reading moves time on by 10 ms, so the hold after a selection can be measured on
    // the fake clock.
    host.step_us_per_clock_read = 10000;
    const uint64_t start = host.now_us;

    pc.game_port.set_button(0, true);
    joystick_menu_select(g);  // no joystick in use
    EXPECT_EQ(g.platform.fire_pressed, 0);
    // The clock has not moved, so without a joystick the call returns before any hold, although
    // the button is down.
    EXPECT_EQ(host.now_us, start);

    g.shell.joystick_present = 1;
    // 50 forward is beyond the dead zone, so the same call reports Up along with the selection.
    stick_at(kCentre, kCentre - 50);
    joystick_menu_select(g);
    EXPECT_EQ(g.platform.nav_scan, scan::kUp);
    EXPECT_EQ(g.platform.fire_pressed, 1);
    EXPECT_GE(host.now_us, start + 990000);
    EXPECT_LE(host.now_us, start + 1000000);

    // Cleared by hand, so a 1 after the next call could come from that call alone. With both
    // buttons down the value is 0, not the 2 of button 1 by itself.
    g.platform.fire_pressed = 0;
    pc.game_port.set_button(1, true);  // button 1 with button 2 does not select
    joystick_menu_select(g);
    EXPECT_EQ(g.platform.fire_pressed, 0);
}

}  // namespace
