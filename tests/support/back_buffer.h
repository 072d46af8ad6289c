// Reading back what the game drew: the colour number of a back-buffer pixel on either adapter.
#pragma once

#include <cstdint>

#include "game/game.h"
#include "gfx/display.h"

inline uint8_t back_pixel(const Game& g, int x, int y) {
    if (g.gfx.display.display_mode <= 6) {
        const CgaPixelAddress at = pixel_address_cga(static_cast<int16_t>(x), static_cast<int16_t>(y));
        return static_cast<uint8_t>(g.gfx.cga_back_buffer[at.offset] >> at.shift & 3);
    }
    const EgaPixelAddress at = pixel_address_ega(static_cast<int16_t>(x), static_cast<int16_t>(y));
    uint8_t colour = 0;
    for (int p = 0; p < 4; ++p)
        colour |= static_cast<uint8_t>((g.pc.video.plane_byte(p, at.offset) >> at.bit & 1) << p);
    return colour;
}
