/*
 * Finds the angle within an eighth of the turn, then mirrors it by the signs: (-100, 50) has base
 * 18 and gives 110.
 */
#include "math/atan.h"

#include "math/wrap.h"

Angle8 atan8(int16_t x, int16_t y) {
    const uint16_t ax = magnitude16(x);
    const uint16_t ay = magnitude16(y);
    uint8_t base;
    // Kept apart because octant_base needs a smaller and a larger value; (0, 0) would divide by
    // zero there.
    if (ay == ax) {
        base = 32;
    } else if (ay < ax) {
        base = octant_base(ay, ax);
    } else {
        base = static_cast<uint8_t>(64 - octant_base(ax, ay));
    }
    if (x >= 0) return y >= 0 ? base : wrap_u8(-base);
    return y >= 0 ? wrap_u8(128 - base) : wrap_u8(128 + base);
}
