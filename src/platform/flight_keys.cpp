#include "platform/flight_keys.h"

#include "game/game.h"
#include "math/wrap.h"
#include "pc/keyboard.h"

namespace {
// Per frame; banking right is twice as fast as left, and the German aircraft rolls faster.
constexpr int kBankLeft = 5, kBankLeftGerman = 5 + 3;
constexpr int kBankRight = 10, kBankRightGerman = 10 + 6;
constexpr uint8_t kFlipStep = 4;

bool is_one_of(uint8_t code, uint8_t a, uint8_t b, uint8_t c) {
    return code == a || code == b || code == c;
}
}  // namespace

void apply_flight_keys(Game& g) {
    PlayerFlight& flight = g.world.flight;
    const uint8_t code = g.platform.nav_scan;
    const bool german = g.shell.player_nation != nation::kBritish;

    if (is_one_of(code, scan::kHome, scan::kEnd, scan::kLeft)) {
        flight.roll = add_s8(flight.roll, german ? kBankLeftGerman : kBankLeft);
    } else if (is_one_of(code, scan::kPgUp, scan::kPgDn, scan::kRight)) {
        flight.roll = add_s8(flight.roll, german ? -kBankRightGerman : -kBankRight);
    }

    // The pitch rate follows the cosine of the bank the previous frame left in view_trig: 3 with the
    // wings level, 0 on a wing tip, -4 upside down.
    const int8_t rate = wrap_s8(wrap_u16(4 * g.math.view_trig.cos_roll) >> 8);
    if (is_one_of(code, scan::kHome, scan::kPgUp, scan::kUp)) {
        flight.pitch = add_s8(flight.pitch, rate);
    } else if (is_one_of(code, scan::kEnd, scan::kPgDn, scan::kDown)) {
        flight.pitch = add_s8(flight.pitch, -rate);
    }

    // Past the vertical: turn round and roll over, and pull the pitch back inside it.
    const uint8_t pitch = as_unsigned(flight.pitch);
    if (pitch > 0x40 && pitch < 0xC0) {
        flight.heading = add_u8(flight.heading, 0x80);
        flight.roll = add_s8(flight.roll, 0x80);
        flight.pitch = add_s8(flight.pitch, pitch <= 0x80 ? -kFlipStep : kFlipStep);
    }
}
