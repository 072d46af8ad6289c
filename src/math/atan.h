// The arctangent by search in a table of tangents.
#pragma once

#include <array>
#include <cstdint>

#include "math/angle.h"

// Entry k is about tan(k * 2pi / 256) * 32768, for the first eighth of the turn.
inline constexpr std::array<uint16_t, 32> tangent_table{
    0,     804,   1610,  2417,  3227,  4041,  4861,  5686,  6518,  7358,  8208,  9068,  9940,  10825, 11724, 12640,
    13573, 14525, 15498, 16494, 17514, 18562, 19640, 20749, 21894, 23077, 24302, 25572, 26891, 28265, 29698, 31197};

// The direction of (x, y): 0 along +x, 64 along +y, truncated toward the nearer axis-or-diagonal
// base angle below it. (0, 0) gives 32.
Angle8 atan8(int16_t x, int16_t y);
