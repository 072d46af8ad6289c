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

struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xFFRRGGBB, rows from the top
};

// The 16 colours of the text attributes and of the EGA default palette.
const Palette& sixteen_colours();
// The colours the visible page's colour numbers stand for in the current mode.
Palette screen_palette(const Video& video);
// Converts the visible page (or the text cells) into `image`, reusing its storage.
void render_screen(const Pc& pc, ScreenImage& image);
