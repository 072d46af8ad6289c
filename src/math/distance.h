// Distances from the arctangent and the cosine: m / cos(atan(n / m)) approximates the hypotenuse.
#pragma once

#include <cstdint>

struct Game;

// m * 256 / w fits in a signed word.
constexpr bool division_fits(int32_t m, int16_t w) {
    const int32_t quotient = (m >= 0 ? m / 128 : -((-m + 127) / 128)) + 1;  // floor(m / 128) + 1
    const int32_t abs_w = w < 0 ? -w : w;
    return abs_w >= (quotient < 0 ? -quotient : quotient) + 1;
}

struct Hypotenuse {
    bool overflow;
    uint16_t length;
};

// The hypotenuse of two magnitudes (0..32768), or overflow when it would not fit in a signed word.
Hypotenuse hyp(uint16_t p, uint16_t q);

struct Distances {
    uint16_t flat;  // horizontal, from dx and dz
    uint16_t full;  // three-dimensional
};

// Both distances of a difference vector; also stored in dist_flat and dist_3d.
Distances distance(Game& g, int16_t dx, int16_t dalt, int16_t dz);
// The same without touching the game state.
Distances distance_of(int16_t dx, int16_t dalt, int16_t dz);
