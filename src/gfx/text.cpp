/*
 * Draws text from the 8x8 ROM font by walking a string and drawing one cell per byte at the shared
 * cursor. The string routines all pass through draw_text_bounded, which calls draw_glyph and moves
 * cursor_x, leaving it after the last cell. draw_glyph picks the CGA path, which writes whole
 * bytes to the back buffer, or the EGA path, which clears a cell and then programs the graphics
 * controller.
 */
#include "gfx/text.h"

#include <limits>

#include "game/game.h"
#include "gfx/cga_patterns.h"
#include "gfx/display.h"
#include "gfx/ega_controller.h"
#include "gfx/rect.h"

namespace {

constexpr uint16_t kFontSegment = 0xF000;
constexpr uint16_t kFontOffset = 0xFA6E;
constexpr size_t kCentredCountLimit = 40;

uint8_t font_row(Game& g, uint8_t code, int row) {
    if (code >= 128) return 0;
    // Each glyph takes eight bytes, one a row: code 65 starts at FC76h. The last byte reached, row
    // 7 of code 127, is at FE6Dh, so the offset does not wrap.
    return g.pc.rom_read(kFontSegment, static_cast<uint16_t>(kFontOffset + 8 * code + row));
}

// Four glyph bits (bit 3 leftmost) as a mask of four two-bit pixels.
constexpr uint8_t cga_pixel_mask(uint8_t nibble) {
    // Nibble 1010b, for example, becomes CCh: each set bit turns into a pair of ones.
    uint8_t mask = 0;
    for (int i = 0; i < 4; ++i) {
        if (nibble & (8 >> i)) mask = static_cast<uint8_t>(mask | (0xC0 >> (2 * i)));
    }
    return mask;
}

// The cell is opaque: its two bytes a row are written whole, background pixels black.
void draw_glyph_cga(Game& g, uint8_t code) {
    const DrawState& d = g.gfx.draw;
    // A CGA byte holds four pixels, so the cell starts on a multiple of 4: cursor_x 10 draws from
    // column 8.
    const int x0 = d.cursor_x & ~3;
    const uint8_t pattern = d.pen_colour < cga_patterns.size() ? cga_patterns[d.pen_colour] : 0;
    for (int row = 0; row < 8; ++row) {
        const int y = d.cursor_y + row;
        if (y < 0 || y > 199) continue;
        const uint8_t bits = font_row(g, code, row);
        const uint8_t halves[2] = {static_cast<uint8_t>(bits >> 4), static_cast<uint8_t>(bits & 0x0F)};
        for (int half = 0; half < 2; ++half) {
            const int x = x0 + 4 * half;
            if (x < 0 || x > 319) continue;  // never wrap into the neighbouring row
            const uint16_t at = pixel_address_cga(static_cast<int16_t>(x), static_cast<int16_t>(y)).offset;
            g.gfx.cga_back_buffer[at] = pattern & cga_pixel_mask(halves[half]);
        }
    }
}

// A black cell under the clip window, then the glyph XORed on in pen_colour at the plane byte below it.
void draw_glyph_ega(Game& g, uint8_t code) {
    DrawState& d = g.gfx.draw;
    const uint16_t pen = d.pen_colour;
    const int16_t x = d.cursor_x;
    const int16_t y = d.cursor_y;
    // fill_rect paints in pen_colour and leaves cursor_y below the cell, so the pen and the cursor
    // are saved above and put back after it.
    d.pen_colour = 0;
    d.draw_x1 = x;
    d.draw_y1 = y;
    d.draw_x2 = static_cast<int16_t>(x + 7);
    d.draw_y2 = static_cast<int16_t>(y + 7);
    fill_rect(g);
    d.pen_colour = pen;
    d.cursor_x = x;
    d.cursor_y = y;

    // Eight pixels share an address, so x 13 puts the glyph at column 8; 312 is the last such
    // column on a row.
    const int x0 = x & ~7;
    if (x0 < 0 || x0 > 312) return;
    // In write mode 2 the low four bits of the byte written are the colour, and the bit mask
    // selects the pixels. XOR combines that colour with what is there: pen 14 over black gives 14,
    // over colour 3 gives 13.
    gc_out(g, gc_reg::kMode, gc_reg::kWriteMode2 | gc_reg::kReadMode1);
    gc_out(g, gc_reg::kColourDontCare, 0);
    gc_out(g, gc_reg::kDataRotate, gc_reg::kFunctionXor);
    const auto colour = static_cast<uint8_t>(pen & 0x0F);
    for (int row = 0; row < 8; ++row) {
        const int line = y + row;
        if (line < 0 || line > 199) continue;
        const uint8_t bits = font_row(g, code, row);
        const uint16_t at = pixel_address_ega(static_cast<int16_t>(x0), static_cast<int16_t>(line)).offset;
        gc_out(g, gc_reg::kBitMask, bits);
        ega_read_write(g, at, colour);
        // XOR with colour 0 under the complement leaves the background as it was.
        gc_out(g, gc_reg::kBitMask, static_cast<uint8_t>(~bits));
        ega_read_write(g, at, 0);
    }
    // Back to write mode 0, plain replacement and a full bit mask, so that the XOR setup does not
    // carry over into later writes through the controller.
    gc_out(g, gc_reg::kBitMask, 0xFF);
    gc_out(g, gc_reg::kDataRotate, 0);
    gc_out(g, gc_reg::kColourDontCare, 0x0F);
    gc_out(g, gc_reg::kMode, 0);
}

}  // namespace

void draw_glyph(Game& g, uint8_t code) {
    if (is_cga(g)) {
        draw_glyph_cga(g, code);
    } else {
        draw_glyph_ega(g, code);
    }
}

void draw_text_bounded(Game& g, const uint8_t* text, size_t capacity) {
    DrawState& d = g.gfx.draw;
    // The capacity test must come first, so that a full buffer without a zero is not read past its
    // end.
    for (size_t i = 0; i < capacity && text[i] != 0; ++i) {
        if (d.cursor_x >= 0 && d.cursor_x <= 319) draw_glyph(g, text[i]);
        d.cursor_x = static_cast<int16_t>(d.cursor_x + 8);
    }
}

void draw_text(Game& g, const uint8_t* text) {
    draw_text_bounded(g, text, std::numeric_limits<size_t>::max());
}

void draw_text_centred_bounded(Game& g, const uint8_t* text, size_t capacity) {
    const size_t counted = capacity < kCentredCountLimit ? capacity : kCentredCountLimit;
    size_t n = 0;
    while (n < counted && text[n] != 0) ++n;
    // Such text is centred as 39 characters and starts at x 4, though drawing still runs to the
    // zero or the capacity.
    if (n == kCentredCountLimit) n = kCentredCountLimit - 1;  // no zero among the first 40 bytes
    // Half of an 8-pixel cell per character: 10 characters start at x 120.
    g.gfx.draw.cursor_x = static_cast<int16_t>(160 - 4 * static_cast<int>(n));
    draw_text_bounded(g, text, capacity);
}

void draw_text_centred(Game& g, const uint8_t* text) {
    draw_text_centred_bounded(g, text, std::numeric_limits<size_t>::max());
}

void draw_text_at(Game& g, int16_t x, int16_t y, const char* text) {
    g.gfx.draw.cursor_x = x;
    g.gfx.draw.cursor_y = y;
    draw_text(g, text);
}
