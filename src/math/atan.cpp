#include "math/atan.h"

#include "math/wrap.h"

namespace {
// The largest k whose tangent is not above r (r < 32768, entry 0 is 0).
uint8_t tangent_index(uint16_t r) {
    uint8_t k = 0;
    for (uint8_t step = 16; step != 0; step >>= 1) {
        if (tangent_table[k + step] <= r) k += step;  // k + step stays within 0..31
    }
    return k;
}

// floor(floor(small * 65536 / large) / 2), below 32768 because small < large.
uint16_t ratio(uint16_t small, uint16_t large) {
    return static_cast<uint16_t>(((static_cast<uint32_t>(small) << 16) / large) >> 1);
}
}  // namespace

Angle8 atan8(int16_t x, int16_t y) {
    const uint16_t ax = magnitude16(x);
    const uint16_t ay = magnitude16(y);
    uint8_t base;
    if (ay == ax) {
        base = 32;
    } else if (ay < ax) {
        base = tangent_index(ratio(ay, ax));
    } else {
        base = static_cast<uint8_t>(64 - tangent_index(ratio(ax, ay)));
    }
    if (x >= 0) return y >= 0 ? base : wrap_u8(-base);
    return y >= 0 ? wrap_u8(128 - base) : wrap_u8(128 + base);
}
