// The arctangent by search in a table of tangents.
#pragma once

#include <array>
#include <cstdint>

#include "math/angle.h"

// Entry k is about tan(k * 2pi / 256) * 32768, for the first eighth of the turn.
inline constexpr std::array<uint16_t, 32> tangent_table{
    0,     804,   1610,  2417,  3227,  4041,  4861,  5686,  6518,  7358,  8208,
    9068,  9940,  10825, 11724, 12640, 13573, 14525, 15498, 16494, 17514, 18562,
    19640, 20749, 21894, 23077, 24302, 25572, 26891, 28265, 29698, 31197};

namespace detail {
// For each block of 512 ratios, the largest k whose tangent is not above the block's first ratio. The
// tangents lie more than 512 apart, so a ratio lies at most one entry beyond its block's k.
constexpr std::array<uint8_t, 64> make_tangent_blocks() {
    std::array<uint8_t, 64> blocks{};
    for (int b = 0; b < 64; ++b) {
        uint8_t k = 0;
        while (k < 31 && tangent_table[k + 1] <= b * 512) ++k;
        blocks[b] = k;
    }
    return blocks;
}
inline constexpr std::array<uint8_t, 64> tangent_blocks = make_tangent_blocks();
}  // namespace detail

// The base angle 0..31 of a vector whose smaller magnitude is below its larger one: the largest k whose
// tangent is not above r = floor(floor(small * 65536 / large) / 2), which is below 32768.
constexpr uint8_t octant_base(uint16_t small, uint16_t large) {
    const auto r = static_cast<uint16_t>(((static_cast<uint32_t>(small) << 16) / large) >> 1);
    const uint8_t k = detail::tangent_blocks[r >> 9];
    return static_cast<uint8_t>(k + (k < 31 && tangent_table[k + 1] <= r));
}

// The direction of (x, y): 0 along +x, 64 along +y, truncated toward the nearer axis-or-diagonal
// base angle below it. (0, 0) gives 32.
Angle8 atan8(int16_t x, int16_t y);
