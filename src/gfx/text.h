// 8x8 text from the ROM font: one character, a string from the current point, a string centred on x 160.
#pragma once

#include <cstddef>
#include <cstdint>

struct Game;

// One character cell at (cursor_x, cursor_y) in pen_colour; the point does not move. Codes 128 and up
// have no glyph and draw an empty cell.
void draw_glyph(Game& g, uint8_t code);
// The bytes up to the terminating zero, a cell every 8 pixels; cells starting off the screen are skipped
// but still advance cursor_x.
void draw_text(Game& g, const uint8_t* text);
// Centred on x 160 (a string is counted up to 40 bytes), then draw_text.
void draw_text_centred(Game& g, const uint8_t* text);

// The same for a stored name that need not hold a zero: nothing past `capacity` bytes is read.
void draw_text_bounded(Game& g, const uint8_t* text, size_t capacity);
void draw_text_centred_bounded(Game& g, const uint8_t* text, size_t capacity);

// draw_text from the cursor moved to (x, y).
void draw_text_at(Game& g, int16_t x, int16_t y, const char* text);
inline void draw_text(Game& g, const char* text) {
    draw_text(g, reinterpret_cast<const uint8_t*>(text));
}
inline void draw_text_centred(Game& g, const char* text) {
    draw_text_centred(g, reinterpret_cast<const uint8_t*>(text));
}
