// The CGA colours as four-pixel bytes: 0..3 solid, 4..9 two-colour dithers.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::array<uint8_t, 10> cga_patterns{0x00, 0x55, 0xAA, 0xFF, 0x33,
                                                      0x77, 0xBB, 0x44, 0x88, 0x66};

// The byte a span writes for `colour` on `row`: odd rows shift the pattern one pixel to the right, so a
// dithered area forms a checkerboard. Colours past the table draw black.
constexpr uint8_t cga_span_pattern(uint16_t colour, int16_t row) {
    const uint8_t pattern = colour < cga_patterns.size() ? cga_patterns[colour] : 0;
    if ((row & 1) == 0) return pattern;
    return static_cast<uint8_t>((pattern >> 2) | (pattern << 6));
}
