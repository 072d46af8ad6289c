// The visible screen of the emulated PC as RGB pixels: 320x200 in the graphics modes (CGA palette 0 or 1
// at high intensity on its background colour, or the EGA default palette), 640x200 in text mode (80x25
// cells of the ROM's 8x8 font in the 16 text colours).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class Pc;
struct Video;

using Palette = std::array<uint32_t, 16>;  // 0xFFRRGGBB

// A byte of video memory to its RGB pixels at once, for the palette they were made for: made again only
// when the palette changes.
struct PixelTables {
    Palette palette{};
    bool made = false;
    std::array<uint64_t, 256> ega_pairs{};                 // two neighbouring colour numbers to two pixels
    std::array<std::array<uint32_t, 4>, 256> cga_quads{};  // a CGA byte to its four pixels
};

struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xFFRRGGBB, rows from the top
    PixelTables tables;            // kept from one call of render_screen to the next
};

// The 16 colours of the text attributes and of the EGA default palette.
const Palette& sixteen_colours();
// The colours the visible page's colour numbers stand for in the current mode.
Palette screen_palette(const Video& video);
// Converts the visible page (or the text cells) into `image`, reusing its storage.
void render_screen(const Pc& pc, ScreenImage& image);
