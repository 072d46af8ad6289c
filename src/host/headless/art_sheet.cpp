/*
 * Draws pictures, shapes and labels into an RGB image in the CGA or the EGA palette. Palette
 * drawing, including both picture decoders, goes through span(), which adds the origin and asks
 * colour_at() for the RGB value, and ends in put(), which drops points outside the image. The
 * anchor mark and the extent box add the origin themselves and have fixed colours, while label()
 * and fill_rgb() take sheet coordinates and ignore it. Set the origin before drawing a picture.
 */
#include "host/headless/art_sheet.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/cga_patterns.h"
#include "pc/rom_font.h"

namespace {

constexpr uint32_t kCgaRgb[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
constexpr uint32_t kEgaRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr uint32_t kSheetBackground = 0x2E3440;
constexpr uint32_t kLabel = 0xE5E9F0;
constexpr uint32_t kAnchor = 0xFF8000;
constexpr uint32_t kExtent = 0x5E81AC;

}  // namespace

ArtSheet::ArtSheet(int width, int height, bool cga) : image_(width, height), cga_(cga) {
    fill_rgb(0, 0, width - 1, height - 1, kSheetBackground);
}

RgbImage ArtSheet::enlarged(int factor) const {
    RgbImage big(image_.width * factor, image_.height * factor);
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x) {
            // Integer division repeats each pixel: at factor 2, columns 6 and 7 both read column
            // 3.
            const uint8_t* p =
                &image_.rgb[(static_cast<size_t>(y / factor) * static_cast<size_t>(image_.width) +
                             static_cast<size_t>(x / factor)) *
                            3];
            big.set(x, y, static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
        }
    return big;
}

void ArtSheet::put(int sx, int sy, uint32_t rgb) {
    if (sx >= 0 && sy >= 0 && sx < image_.width && sy < image_.height) image_.set(sx, sy, rgb);
}

uint32_t ArtSheet::colour_at(uint16_t colour, int x, int y) const {
    if (!cga_) return kEgaRgb[colour & 15];
    // The pattern byte holds four 2-bit pixels, the leftmost in the top bits, so x & 3 = 1 shifts
    // by 4. The pattern follows picture coordinates, not the tile's place on the sheet.
    const uint8_t pattern = cga_span_pattern(colour, static_cast<int16_t>(y & 1));
    return kCgaRgb[(pattern >> ((3 - (x & 3)) * 2)) & 3];
}

void ArtSheet::span(int y, int x1, int x2, uint16_t colour) {
    for (int x = x1; x <= x2; ++x) put(origin_x_ + x, origin_y_ + y, colour_at(colour, x, y));
}

void ArtSheet::fill(int x1, int y1, int x2, int y2, uint16_t colour) {
    for (int y = y1; y <= y2; ++y) span(y, x1, x2, colour);
}

void ArtSheet::line(int x1, int y1, int x2, int y2, uint16_t colour) {
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= steps; ++i) {
        // Adding `steps` rounds to the nearest pixel: for dx = 3 over 7 steps, i = 4 gives (24 +
        // 7) / 14 = 2, where plain division gives 1. A line of no length would divide by zero,
        // hence the test.
        const int x = steps == 0 ? x1 : x1 + ((x2 - x1) * i * 2 + steps) / (2 * steps);
        const int y = steps == 0 ? y1 : y1 + ((y2 - y1) * i * 2 + steps) / (2 * steps);
        span(y, x, x, colour);
    }
}

void ArtSheet::fill_rgb(int x1, int y1, int x2, int y2, uint32_t rgb) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) put(x, y, rgb);
}

void ArtSheet::picture(std::span<const uint8_t> bytes, int x, int y, bool mirrored, bool brown_as_red) {
    if (bytes.size() < 3) return;
    int row = y - static_cast<int8_t>(bytes[0]);
    for (size_t at = 2; at + 2 < bytes.size() && bytes[at] != 0xAA; at += 3) {
        const uint8_t control = bytes[at];
        if (control & 0x80) ++row;
        // One control byte serves both palettes: 0xA6 steps down a row and means colour 2 in CGA,
        // 6 in EGA.
        uint16_t colour = cga_ ? (control >> 4) & 7 : control & 15;
        if (!cga_ && brown_as_red && colour == 6) colour = 4;
        const int a = static_cast<int8_t>(bytes[at + 1]), b = static_cast<int8_t>(bytes[at + 2]);
        // The ends change places as well as sign, because span() draws nothing when the first
        // exceeds the second.
        if (mirrored)
            span(row, x - b, x - a, colour);
        else
            span(row, x + a, x + b, colour);
    }
}

void ArtSheet::picture_file(std::span<const uint8_t> bytes, int start_row) {
    int row = start_row;
    for (size_t at = 0; at < bytes.size() && bytes[at] != 0xAA; at += 5) {
        // A record cut off by the end of the file ends the drawing before its missing bytes are
        // read.
        if (at + 5 > bytes.size()) return;
        const uint8_t control = bytes[at];
        if (control & 0x80) ++row;
        const auto word = [&](size_t i) { return static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8); };
        // Columns are clamped to the screen, but rows are not.
        span(row, std::max<int>(0, word(at + 1)), std::min<int>(319, word(at + 3)),
             cga_ ? (control >> 4) & 7 : control & 15);
    }
}

void ArtSheet::anchor_mark(int x, int y) {
    const int sx = origin_x_ + x, sy = origin_y_ + y;
    put(sx, sy, kAnchor);
    for (int d = 2; d <= 3; ++d)
        put(sx - d, sy, kAnchor), put(sx + d, sy, kAnchor), put(sx, sy - d, kAnchor),
            put(sx, sy + d, kAnchor);
}

void ArtSheet::extent_box(int left, int top, int right, int bottom) {
    // One pixel outside the extent, so the box does not cover the picture's edge.
    const int l = origin_x_ + left - 1, t = origin_y_ + top - 1, r = origin_x_ + right + 1,
              b = origin_y_ + bottom + 1;
    for (int x = l; x <= r; ++x) put(x, t, kExtent), put(x, b, kExtent);
    for (int yy = t; yy <= b; ++yy) put(l, yy, kExtent), put(r, yy, kExtent);
}

void ArtSheet::label(int x, int y, const std::string& text) {
    const auto& font = rom_font();
    for (const char ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        // A code beyond the font draws nothing but still takes its 8 pixels.
        for (int row = 0; row < 8 && code < kRomFontGlyphs; ++row)
            for (int col = 0; col < 8; ++col)
                if (font[static_cast<size_t>(code * 8 + row)] & (0x80 >> col)) put(x + col, y + row, kLabel);
        x += 8;
    }
}
