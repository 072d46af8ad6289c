#include "view/instruments.h"

#include <gtest/gtest.h>

#include "math/trig_cache.h"
#include "view/view_fixture.h"

namespace {

class Instruments : public testing::TestWithParam<Adapter> {
  protected:
    ViewScreen s{GetParam()};
    PlayerFlight& f = s.g.world.flight;
    ViewState& v = s.g.view;
    const DisplayConfig& c = s.g.gfx.display;

    static std::pair<int, int> tip(const NeedleTip& t) { return {t.x, t.y}; }
};

TEST_P(Instruments, NeedleTipsFromTheReadings) {
    f.throttle = 1800;
    draw_throttle_gauge(s.g);
    EXPECT_EQ(tip(v.throttle_needle_tip), std::pair(163, 156));

    f.heading = 192;
    trig_of_player(s.g);
    draw_compass(s.g);
    EXPECT_EQ(tip(v.compass_needle_tip), std::pair(215, 140));
    f.heading = 0;
    trig_of_player(s.g);
    draw_compass(s.g);
    EXPECT_EQ(tip(v.compass_needle_tip), std::pair(222, 148)) << "toward +x points right";

    // 2500: the short needle straight right (40h - 64 = 0), the long one straight down (40h - 125).
    f.altitude = 2500;
    draw_altimeter(s.g);
    EXPECT_EQ(tip(v.altimeter_short_tip), std::pair(144, 178));
    EXPECT_EQ(tip(v.altimeter_long_tip), std::pair(137, 188));
    f.altitude = 0;
    draw_altimeter(s.g);
    EXPECT_EQ(tip(v.altimeter_short_tip), std::pair(137, 171));
    EXPECT_EQ(tip(v.altimeter_long_tip), std::pair(137, 169));

    f.airspeed = 256;
    draw_airspeed(s.g);
    const auto at_256 = tip(v.airspeed_needle_tip);
    f.airspeed = 0;
    draw_airspeed(s.g);
    EXPECT_EQ(tip(v.airspeed_needle_tip), at_256);
    EXPECT_EQ(at_256, std::pair(185, 171));

    struct FuelCase {
        int16_t fuel;
        std::pair<int, int> tip;
    };
    const FuelCase fuel_cases[] = {
        {0, {98, 149}},       // empty: left
        {16384, {106, 142}},  // straight up
        {32767, {113, 149}},  // full: right (high byte 0 after the wrap of 32768 - 32767 = 1)
        {-8192, {100, 155}},  // below empty: on past the left
    };
    for (const FuelCase& fc : fuel_cases) {
        f.fuel = fc.fuel;
        draw_fuel_gauge(s.g);
        EXPECT_EQ(tip(v.fuel_needle_tip), fc.tip) << fc.fuel;
    }
}

TEST_P(Instruments, EachNeedleErasesItsLastLineInTheFaceColour) {
    // A light face for the fuel gauge, as the panel would have it.
    s.clear(c.text_colour);
    EXPECT_EQ(tip(v.fuel_needle_tip), std::pair(106, 149)) << "the first erase is a dot at the centre";
    f.fuel = 16384;
    draw_fuel_gauge(s.g);
    EXPECT_EQ(s.pixel(106, 143), s.cga() ? 2 : 4);
    f.fuel = 0;
    draw_fuel_gauge(s.g);
    // The upright needle is gone: its pixels are back in the face's colour; the new one points left.
    for (int y = 142; y < 149; ++y) EXPECT_EQ(s.pixel(106, y), s.cga() ? 3 : 15) << y;
    EXPECT_EQ(s.pixel(100, 149), s.cga() ? 2 : 4);

    // The throttle on a black face: erased in 0, drawn in text colour.
    s.clear(0);
    f.throttle = 0;
    draw_throttle_gauge(s.g);
    EXPECT_EQ(s.pixel(160, 142), s.cga() ? 3 : 15);
    f.throttle = 1024;
    draw_throttle_gauge(s.g);
    EXPECT_EQ(s.pixel(160, 142), 0);
    EXPECT_EQ(s.pixel(166, 148), s.cga() ? 3 : 15);

    // The altimeter's long needle is drawn after the short one and covers it where they meet.
    s.clear(0);
    f.altitude = 0;
    draw_altimeter(s.g);
    EXPECT_EQ(s.pixel(137, 172), s.cga() ? 3 : 15);
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, Instruments, testing::Values(Adapter::kCga, Adapter::kEga),
                         adapter_name);

}  // namespace
