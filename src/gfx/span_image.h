// Span images: pictures stored as rows of one-colour spans around an anchor, and the banks that hold them.
#pragma once

#include <cstdint>
#include <span>

struct Game;

// The picture at `position` in the image area named by image_bank, anchored at (cursor_x, cursor_y).
// Afterwards cursor_y is the last span's row, pen_colour its colour, draw_x1/draw_x2 its clipped ends.
void draw_span_image(Game& g, uint16_t position);
// The same picture reflected left to right about the anchor column.
void draw_span_image_mirrored(Game& g, uint16_t position);

// The same two drawings from a picture's own bytes (header, span records, end mark AAh). Drawing stops at
// the end mark, or where the bytes run out before it.
void draw_span_image_bytes(Game& g, std::span<const uint8_t> picture);
void draw_span_image_bytes_mirrored(Game& g, std::span<const uint8_t> picture);

// The position of picture k of `bank` (an image area id): word k of the bank's offset table.
// A picture number past the area gives FFFFh, a position that draws nothing.
uint16_t bank_picture(Game& g, uint16_t bank, uint16_t k);
