/*
 * Checks one frame of keyboard flying at a time: a key code in nav_scan goes in, and
 * apply_flight_keys changes roll, pitch and, past the vertical, heading. The bank step depends on
 * the nation and the pitch step on the cosine of bank in view_trig, which the tests set by hand.
 * Angles are single bytes with 100h to the full circle, so results are compared as bytes where
 * they may wrap.
 */
#include "platform/flight_keys.h"

#include "pc/keyboard.h"
#include "platform_fixture.h"

namespace {

struct KeyCase {
    uint8_t nav_scan;
    int roll_change, pitch_change;
};

class FlightKeys : public PlatformTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FlightKeys, BankAndPitchOfABritishAircraftWithWingsLevel) {
    const KeyCase c = GetParam();
    // 255 stands for level wings and gives the full pitch step of 3.
    g.math.view_trig.cos_roll = 255;
    g.world.flight.roll = 20;
    g.world.flight.pitch = -20;
    g.platform.nav_scan = c.nav_scan;
    apply_flight_keys(g);
    EXPECT_EQ(g.world.flight.roll, 20 + c.roll_change);
    EXPECT_EQ(g.world.flight.pitch, -20 + c.pitch_change);
    EXPECT_EQ(g.world.flight.heading, 192);
}

// Left and right differ in size as well as sign: 5 against -10. Diagonal keys apply both of their
// parts in the same frame.
INSTANTIATE_TEST_SUITE_P(Cases, FlightKeys,
                         ::testing::Values(KeyCase{scan::kHome, 5, 3}, KeyCase{scan::kPgUp, -10, 3},
                                           KeyCase{scan::kEnd, 5, -3}, KeyCase{scan::kPgDn, -10, -3},
                                           KeyCase{scan::kUp, 0, 3}, KeyCase{scan::kDown, 0, -3},
                                           KeyCase{scan::kLeft, 5, 0}, KeyCase{scan::kRight, -10, 0},
                                           KeyCase{scan::kCentre, 0, 0}, KeyCase{scan::kDel, 0, 0}));

// Nation 0 banks by 5 left and 10 right per frame, nation 1 by 8 and 16.
TEST_F(PlatformTest, TenFramesOfBankByNation) {
    struct Case {
        uint8_t nation, nav_scan;
        int total;
    };
    for (const Case c : {Case{0, scan::kLeft, 50}, Case{1, scan::kLeft, 80}, Case{0, scan::kRight, -100},
                         Case{1, scan::kRight, -160}}) {
        g.shell.player_nation = c.nation;
        g.world.flight.roll = 0;
        g.platform.nav_scan = c.nav_scan;
        for (int frame = 0; frame < 10; ++frame) apply_flight_keys(g);
        // The casts compare modulo 256: -160 does not fit a signed byte and is held as 60h.
        EXPECT_EQ(static_cast<uint8_t>(g.world.flight.roll), static_cast<uint8_t>(c.total))
            << "nation " << int(c.nation) << " key " << int(c.nav_scan);
    }
}

// The step matches the cosine divided by 64 and rounded down: 191 gives 2, 63 gives 0, and -1
// already gives -1. Inverted flight therefore pitches by -4 at -255, where upright flight gives 3.
TEST_F(PlatformTest, PitchRateFollowsTheCosineOfBank) {
    struct Case {
        int16_t cos_roll;
        int rate;
    };
    for (const Case c : {Case{255, 3}, Case{192, 3}, Case{191, 2}, Case{64, 1}, Case{63, 0}, Case{0, 0},
                         Case{-1, -1}, Case{-255, -4}}) {
        g.math.view_trig.cos_roll = c.cos_roll;
        // Reset for each case, so the pitch afterwards is the step itself.
        g.world.flight.pitch = 0;
        g.platform.nav_scan = scan::kUp;
        apply_flight_keys(g);
        EXPECT_EQ(g.world.flight.pitch, c.rate) << "cos " << c.cos_roll;
    }
}

struct FlipCase {
    uint8_t pitch_before, nav_scan;
    uint8_t pitch_after;
    bool flips;
};

class OverTheVertical : public PlatformTest, public ::testing::WithParamInterface<FlipCase> {};

// Past the vertical, heading and roll both turn by 80h, half a circle: 10h becomes 90h and 20h
// becomes A0h. The two must change together, or the aircraft would face a different way than it
// flies.
TEST_P(OverTheVertical, TurnsTheAircraftOverAndPullsThePitchBack) {
    const FlipCase c = GetParam();
    g.math.view_trig.cos_roll = 255;
    g.world.flight.heading = 0x10;
    g.world.flight.roll = 0x20;
    g.world.flight.pitch = static_cast<int8_t>(c.pitch_before);
    g.platform.nav_scan = c.nav_scan;
    apply_flight_keys(g);
    EXPECT_EQ(static_cast<uint8_t>(g.world.flight.pitch), c.pitch_after);
    EXPECT_EQ(g.world.flight.heading, c.flips ? 0x90 : 0x10);
    EXPECT_EQ(static_cast<uint8_t>(g.world.flight.roll), c.flips ? 0xA0 : 0x20);
}

// The key moves the pitch first, then the limit is tested. 3Fh + 3 = 42h is past 40h and is pulled
// back by 4 to 3Eh; C2h - 3 = BFh is past C0h and goes up by 4 to C3h. Of the extremes, 80h is
// treated as past the upper limit and 81h as past the lower one.
INSTANTIATE_TEST_SUITE_P(Cases, OverTheVertical,
                         ::testing::Values(FlipCase{0x3F, scan::kUp, 0x3E, true},   // 42h is past it
                                           FlipCase{0x3D, scan::kUp, 0x40, false},  // exactly 40h is not
                                           FlipCase{0xC2, scan::kDown, 0xC3, true},
                                           FlipCase{0xC3, scan::kDown, 0xC0, false},
                                           FlipCase{0x80, scan::kCentre, 0x7C, true},  // whatever the key
                                           FlipCase{0x81, scan::kCentre, 0x85, true}));

}  // namespace
