// Display set-up, pixel addressing, presenting the back buffer and clearing it.
#pragma once

#include <cstdint>

#include "game/game.h"

// Screen choice 1 (CGA) or 3 (B & W monitor) sets up CGA mode 4; choice 2 sets up EGA mode 0Dh.
void init_display(Game& g, uint8_t choice);
// Copies the whole back buffer to the visible page and tells the front a frame is there.
void present_frame(Game& g);
// Fills the screen with pen_colour; leaves the clip window at 16..304 across, 0..199 down.
void clear_screen(Game& g);

// Every drawing operation takes its CGA path when display_mode is 6 or less.
inline bool is_cga(const Game& g) {
    return g.gfx.display.display_mode <= 6;
}

struct CgaPixelAddress {
    uint16_t offset;  // into the CGA back buffer
    uint8_t shift;    // of the pixel's two bits
};
struct EgaPixelAddress {
    uint16_t offset;  // in each EGA plane, within the back page at 8192
    uint8_t bit;
};
// Callers keep x in 0..319 and y in 0..199.
constexpr CgaPixelAddress pixel_address_cga(int16_t x, int16_t y) {
    return {static_cast<uint16_t>((y & 1) * 8192 + (y >> 1) * 80 + (x >> 2)),
            static_cast<uint8_t>((3 - (x & 3)) * 2)};
}
constexpr EgaPixelAddress pixel_address_ega(int16_t x, int16_t y) {
    return {static_cast<uint16_t>(8192 + y * 40 + (x >> 3)), static_cast<uint8_t>(7 - (x & 7))};
}
