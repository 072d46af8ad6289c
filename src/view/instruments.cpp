#include "view/instruments.h"

#include "game/game.h"
#include "gfx/line.h"
#include "math/trig.h"
#include "math/wrap.h"

namespace {

constexpr uint8_t kStraightUp = 0x40;

// A short needle's offset: the table value floor-divided by 32 (7 for 255, -8 for -255).
int16_t short_reach(int16_t trig) {
    return static_cast<int16_t>(trig >> 5);
}
// The long altimeter needle's: floor(10 * value / 256) (9 for 255, -10 for -255).
int16_t long_reach(int16_t trig) {
    return static_cast<int16_t>((10 * trig) >> 8);
}

// A needle whose dial reads like a clock face: the tip at (centre + cos, centre - sin).
NeedleTip dial_tip(int16_t centre_x, int16_t centre_y, Angle8 angle) {
    return {static_cast<int16_t>(centre_x + short_reach(cos8(angle))),
            static_cast<int16_t>(centre_y - short_reach(sin8(angle)))};
}

void line_from(Game& g, int16_t x1, int16_t y1, NeedleTip to, uint16_t colour) {
    DrawState& d = g.gfx.draw;
    d.pen_colour = colour;
    d.draw_x1 = x1;
    d.draw_y1 = y1;
    d.draw_x2 = to.x;
    d.draw_y2 = to.y;
    draw_line(g);
}

}  // namespace

void draw_needle(Game& g, int16_t centre_x, int16_t centre_y, NeedleTip& tip, uint16_t erase_colour,
                 uint16_t needle_colour, NeedleTip new_tip) {
    line_from(g, centre_x, centre_y, tip, erase_colour);
    tip = new_tip;
    line_from(g, centre_x, centre_y, tip, needle_colour);
}

void draw_fuel_gauge(Game& g) {
    const DisplayConfig& c = g.gfx.display;
    // Empty points left, half a tank straight up, a full 32768 to the right.
    const auto angle = static_cast<Angle8>(wrap_u16(32768 - g.world.flight.fuel) >> 8);
    draw_needle(g, 106, 149, g.view.fuel_needle_tip, c.text_colour, c.needle_colour,
                dial_tip(106, 149, angle));
}

void draw_throttle_gauge(Game& g) {
    const auto angle = wrap_u8(kStraightUp - (g.world.flight.throttle >> 4));
    draw_needle(g, 160, 148, g.view.throttle_needle_tip, 0, g.gfx.display.text_colour,
                dial_tip(160, 148, angle));
}

void draw_compass(Game& g) {
    // On the map +z is north and +x east, and screen y grows downward, so the sine is added.
    const TrigCache& t = g.math.view_trig;
    const NeedleTip tip{static_cast<int16_t>(215 + short_reach(t.cos_heading)),
                        static_cast<int16_t>(148 + short_reach(t.sin_heading))};
    draw_needle(g, 215, 148, g.view.compass_needle_tip, g.gfx.display.text_colour, 0, tip);
}

void draw_altimeter(Game& g) {
    const DisplayConfig& c = g.gfx.display;
    const int16_t altitude = g.world.flight.altitude;
    // One turn of the short needle per 39 x 256 units; the quotient is a byte (the altitude stays at 9900
    // or below, so it never passes 253).
    const auto short_angle = wrap_u8(kStraightUp - static_cast<uint8_t>(altitude / 39));
    draw_needle(g, 137, 178, g.view.altimeter_short_tip, 0, c.needle_colour, dial_tip(137, 178, short_angle));
    const auto long_angle = wrap_u8(kStraightUp - ((altitude % 1000) >> 2));
    const NeedleTip long_tip{static_cast<int16_t>(137 + long_reach(cos8(long_angle))),
                             static_cast<int16_t>(178 - long_reach(sin8(long_angle)))};
    draw_needle(g, 137, 178, g.view.altimeter_long_tip, 0, c.text_colour, long_tip);
}

void draw_airspeed(Game& g) {
    const auto angle = wrap_u8(kStraightUp - (g.world.flight.airspeed & 0xFF));
    draw_needle(g, 185, 178, g.view.airspeed_needle_tip, 0, g.gfx.display.text_colour,
                dial_tip(185, 178, angle));
}
