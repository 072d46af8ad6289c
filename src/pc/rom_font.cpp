/*
 * Packs the glyph drawings into bytes while compiling, so rom_font hands out a finished constant
 * table.
 */
#include "pc/rom_font.h"

#include <cstddef>

namespace {

struct GlyphDrawing {
    const char* rows[8];
};

constexpr GlyphDrawing kDrawings[] = {
#include "pc/font_8x8.inc"
};
// Without this check, surplus drawings would be dropped unnoticed, as pack_font reads just
// kRomFontGlyphs of them.
static_assert(sizeof(kDrawings) / sizeof(kDrawings[0]) == kRomFontGlyphs);

// Reaching a throw during constant evaluation stops the build. The row X......X packs to 81h.
constexpr uint8_t pack_row(const char* row) {
    uint8_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        if (row[i] != 'X' && row[i] != '.') throw "a glyph row holds only X and .";
        if (row[i] == 'X') bits |= static_cast<uint8_t>(0x80 >> i);
    }
    // Catches long rows; a short one already fails in the loop at its terminator.
    if (row[8] != '\0') throw "a glyph row is eight pixels wide";
    return bits;
}

constexpr std::array<uint8_t, kRomFontGlyphs * 8> pack_font() {
    std::array<uint8_t, kRomFontGlyphs * 8> bytes{};
    for (size_t code = 0; code < kRomFontGlyphs; ++code) {
        for (size_t row = 0; row < 8; ++row) bytes[code * 8 + row] = pack_row(kDrawings[code].rows[row]);
    }
    return bytes;
}

constexpr std::array<uint8_t, kRomFontGlyphs* 8> kFont = pack_font();

}  // namespace

const std::array<uint8_t, kRomFontGlyphs * 8>& rom_font() {
    return kFont;
}
