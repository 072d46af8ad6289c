/*
 * Turns the emulated video state into 32-bit pixels. render_screen sizes the buffer, gets the
 * meaning of the colour numbers from screen_palette and picks a renderer by mode. The EGA and CGA
 * renderers copy groups of pixels from tables kept in the image, which tables_for rebuilds on a
 * palette change; text is drawn cell by cell from the ROM font. The renderers write without bounds
 * checks, so the buffer must have its full size first.
 */
#include "host/common/screen_image.h"

#include <cstring>

#include "pc/pc.h"

namespace {

constexpr Palette kSixteen = {0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA,
                              0xFFAA5500, 0xFFAAAAAA, 0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
                              0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};

// Pixel values 1..3 of the two CGA palettes at high intensity, as colour numbers of the sixteen.
constexpr std::array<std::array<uint8_t, 3>, 2> kCgaPalettes = {{{10, 12, 14}, {11, 13, 15}}};

constexpr int kHeight = 200;

// Each bit of a plane byte spread to its own nibble, leftmost pixel in the lowest: with the four planes
// shifted together, each byte holds the colour numbers of two neighbouring pixels.
constexpr std::array<uint32_t, 256> make_spread() {
    std::array<uint32_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        uint32_t v = 0;
        for (int i = 0; i < 8; ++i) {
            // Byte 0x80, the leftmost pixel alone, becomes 0x00000001; 0x81 becomes 0x10000001.
            if (b & (0x80u >> i)) v |= uint32_t{1} << (4 * i);
        }
        table[b] = v;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kSpread = make_spread();

const PixelTables& tables_for(PixelTables& tables, const Palette& palette) {
    // The made flag keeps tables that were never filled from being taken as valid.
    if (tables.made && tables.palette == palette) return tables;
    for (unsigned v = 0; v < 256; ++v) {
        // The low nibble is the left pixel and goes in the low half, which a little-endian copy
        // writes first: 0x21 gives colour 1, then colour 2.
        tables.ega_pairs[v] = uint64_t{palette[v & 0x0F]} | uint64_t{palette[v >> 4]} << 32;
        // The top two bits are the leftmost pixel: 0x1B gives colours 0, 1, 2, 3.
        tables.cga_quads[v] = {palette[v >> 6], palette[(v >> 4) & 3], palette[(v >> 2) & 3], palette[v & 3]};
    }
    tables.palette = palette;
    tables.made = true;
    return tables;
}

void render_ega(const Video& video, const PixelTables& tables, uint32_t* out) {
    const auto& pair = tables.ega_pairs;
    uint32_t offset = static_cast<uint32_t>(video.page) * Video::kEgaPageBytes;
    // Each step turns one 32-bit word, a byte from each of the four planes, into eight pixels; the
    // mask wraps the offset within the 64K words.
    for (int i = 0; i < 320 / 8 * kHeight; ++i, ++offset, out += 8) {
        const uint32_t planes = video.ega[offset & 0xFFFF];
        // Plane n supplies bit n of every colour number: the word 0x80000080 has planes 0 and 3
        // set at the left, so the first pixel is colour 1 + 8 = 9.
        const uint32_t pairs = kSpread[planes & 0xFF] | kSpread[(planes >> 8) & 0xFF] << 1 |
                               kSpread[(planes >> 16) & 0xFF] << 2 | kSpread[planes >> 24] << 3;
        for (int k = 0; k < 4; ++k) std::memcpy(out + 2 * k, &pair[(pairs >> (8 * k)) & 0xFF], 8);
    }
}

void render_cga(const Video& video, const PixelTables& tables, uint32_t* out) {
    const auto& quad = tables.cga_quads;
    for (int y = 0; y < kHeight; ++y) {
        // The offset is asked for row by row because CGA memory interleaves even and odd lines.
        const uint8_t* row = &video.cga[Video::cga_offset(0, y)];
        for (int b = 0; b < 80; ++b, out += 4) std::memcpy(out, quad[row[b]].data(), 16);
    }
}

void render_text(const Pc& pc, uint32_t* out) {
    const int width = TextConsole::kColumns * 8;
    for (int row = 0; row < TextConsole::kRows; ++row) {
        for (int column = 0; column < TextConsole::kColumns; ++column) {
            const TextCell& cell = pc.console.at(row, column);
            const uint32_t fg = kSixteen[cell.attribute & 0x0F];
            // Only three bits select the background, so the attribute's top bit has no effect
            // here.
            const uint32_t bg = kSixteen[(cell.attribute >> 4) & 0x07];
            for (int line = 0; line < 8; ++line) {
                // The ROM font covers codes 0 to 127, eight bytes each, so code 65 starts at
                // 0xFC76; higher codes are drawn blank.
                const uint8_t bits =
                    cell.code < 128
                        ? pc.rom_read(0xF000, static_cast<uint16_t>(0xFA6E + cell.code * 8 + line))
                        : 0;
                uint32_t* p = out + (row * 8 + line) * width + column * 8;
                for (int i = 0; i < 8; ++i) p[i] = (bits & (0x80 >> i)) ? fg : bg;
            }
        }
    }
}

}  // namespace

const Palette& sixteen_colours() {
    return kSixteen;
}

Palette screen_palette(const Video& video) {
    if (video.is_ega() || !video.is_graphics()) return kSixteen;
    Palette palette{};
    // CGA pixels use entries 0 to 3 only; filling the rest gives equal settings equal palettes,
    // which the table check compares whole.
    palette.fill(kSixteen[0]);
    palette[0] = kSixteen[video.cga_background & 0x0F];
    const auto& colours = kCgaPalettes[video.cga_palette & 1];
    for (size_t i = 0; i < 3; ++i) palette[i + 1] = kSixteen[colours[i]];
    return palette;
}

void render_screen(const Pc& pc, ScreenImage& image) {
    image.width = pc.video.is_graphics() ? 320 : TextConsole::kColumns * 8;
    image.height = kHeight;
    image.pixels.resize(static_cast<size_t>(image.width * image.height));
    const Palette palette = screen_palette(pc.video);
    // EGA is tested before the general graphics case, which would otherwise catch it.
    if (pc.video.is_ega()) {
        render_ega(pc.video, tables_for(image.tables, palette), image.pixels.data());
    } else if (pc.video.mode == 4 || pc.video.mode == 5) {
        render_cga(pc.video, tables_for(image.tables, palette), image.pixels.data());
    } else if (pc.video.is_graphics()) {
        std::fill(image.pixels.begin(), image.pixels.end(), palette[0]);  // a mode the game never sets
    } else {
        render_text(pc, image.pixels.data());
    }
}
