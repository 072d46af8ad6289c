/*
 * Draws a vertical run of pixels in the pen colour, into the CGA back buffer or, otherwise,
 * through the EGA's set/reset write. draw_vline takes the column and both ends from the drawing
 * state and drops the outer columns; fill_column orders the ends, clips them and writes.
 */
#include "gfx/vline.h"

#include <algorithm>

#include "game/game.h"
#include "gfx/display.h"
#include "gfx/ega_controller.h"

void draw_vline(Game& g) {
    const int16_t column = g.gfx.draw.cursor_x;
    if (column <= 0 || column >= 319) return;
    fill_column(g, column, g.gfx.draw.draw_y1, g.gfx.draw.draw_y2);
}

void fill_column(Game& g, int16_t column, int16_t y_a, int16_t y_b) {
    // Ends 250 and -5 give rows 0 to 199; ends 205 and 210 give top 205 and bottom 199, so nothing
    // is drawn.
    const int top = std::max<int>(std::min(y_a, y_b), 0);
    const int bottom = std::min<int>(std::max(y_a, y_b), 199);
    if (column < 0 || column > 319 || top > bottom) return;
    if (is_cga(g)) {
        const uint8_t shift = pixel_address_cga(column, 0).shift;
        // A shift of 4 gives mask 0x30: two bits of the cell change and its other pixels stay.
        const uint8_t mask = static_cast<uint8_t>(3 << shift);
        const uint8_t value = static_cast<uint8_t>((g.gfx.draw.pen_colour & 3) << shift);
        for (int y = top; y <= bottom; ++y) {
            uint8_t& cell = g.gfx.cga_back_buffer[pixel_address_cga(column, static_cast<int16_t>(y)).offset];
            cell = static_cast<uint8_t>((cell & ~mask) | value);
        }
        return;
    }
    Video& video = g.pc.video;
    const uint8_t set_reset = static_cast<uint8_t>(g.gfx.draw.pen_colour & 0x0F);
    const auto bit = static_cast<uint8_t>(1 << pixel_address_ega(column, 0).bit);
    const uint32_t planes = ega_word::kSetPlanes[set_reset];
    for (int y = top; y <= bottom; ++y)
        set_reset_write(video, video.ega[pixel_address_ega(column, static_cast<int16_t>(y)).offset], bit,
                        planes);
    leave_after_set_reset_fill(video, set_reset);
}
