// Drawing the projected objects: plain pictures scaled by distance, and turned pictures drawn as lines.
#pragma once

#include <cstdint>
#include <span>

#include "math/wrap.h"

struct Game;

// Pictures shrink linearly with the scaled distance d, to nothing at d = 1024; nearer than that they
// are drawn at (1024 - d) / 1024 of their size around the anchor (sx, sy).
inline constexpr uint16_t kVanishingDistance = 1024;
// An offset within a picture at the scale factor k = 1024 - d: floor(value * k / 1024).
constexpr int16_t scaled_offset(int32_t value, int32_t k) {
    return wrap_s16((value * k) >> 10);
}

// Neither mirrored nor rotated; far pictures leave rows out.
void draw_plain_picture(Game& g, uint16_t picture_bank, uint16_t picture, int16_t sx, int16_t sy, uint16_t d);
// Mirrored (mirrored non-zero), turned by `rotation` and scaled; each span becomes a clipped line,
// thickened where a turned picture would show gaps between its rows.
void draw_turned_picture(Game& g, uint16_t picture_bank, uint16_t picture, int16_t sx, int16_t sy, uint16_t d,
                         uint8_t mirrored, uint8_t rotation);

// The same two drawings from a picture's own bytes (header, span records, end mark AAh).
void draw_plain_picture_bytes(Game& g, std::span<const uint8_t> picture, int16_t sx, int16_t sy, uint16_t d);
void draw_turned_picture_bytes(Game& g, std::span<const uint8_t> picture, int16_t sx, int16_t sy, uint16_t d,
                               uint8_t mirrored, uint8_t rotation);
