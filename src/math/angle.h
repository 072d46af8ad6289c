// Angles in one byte: 256 units to the full turn, 64 a quarter turn. Roll, pitch and differences of
// angles read the byte as signed (-128..127).
#pragma once

#include <cstdint>

#include "math/wrap.h"

using Angle8 = uint8_t;

inline constexpr Angle8 kQuarterTurn = 64;
inline constexpr Angle8 kHalfTurn = 128;

// The wrapped difference a - b read as signed.
constexpr int8_t angle_difference(Angle8 a, Angle8 b) {
    return as_signed(wrap_u8(a - b));
}
