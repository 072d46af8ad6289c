// The ROM's 8x8 character set: 8 bytes a glyph for codes 0..127, top row first, bit 7 leftmost.
#pragma once

#include <array>
#include <cstdint>

inline constexpr uint16_t kRomFontSegment = 0xF000;
inline constexpr uint16_t kRomFontOffset = 0xFA6E;
inline constexpr int kRomFontGlyphs = 128;

const std::array<uint8_t, kRomFontGlyphs * 8>& rom_font();
