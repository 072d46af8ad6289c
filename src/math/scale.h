// The fixed-point product: a value times a factor of -255..255 standing for -1..1.
#pragma once

#include <cstdint>

#include "math/wrap.h"

// The middle 16 bits of the 32-bit signed product: floor(v * t / 256), cut to 16 bits.
constexpr int16_t scale(int16_t v, int16_t t) {
    return wrap_s16((static_cast<int32_t>(v) * static_cast<int32_t>(t)) >> 8);
}
