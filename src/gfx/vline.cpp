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
    const int top = std::max<int>(std::min(y_a, y_b), 0);
    const int bottom = std::min<int>(std::max(y_a, y_b), 199);
    if (column < 0 || column > 319 || top > bottom) return;
    if (is_cga(g)) {
        const uint8_t shift = pixel_address_cga(column, 0).shift;
        const uint8_t mask = static_cast<uint8_t>(3 << shift);
        const uint8_t value = static_cast<uint8_t>((g.gfx.draw.pen_colour & 3) << shift);
        for (int y = top; y <= bottom; ++y) {
            uint8_t& cell = g.gfx.cga_back_buffer[pixel_address_cga(column, static_cast<int16_t>(y)).offset];
            cell = static_cast<uint8_t>((cell & ~mask) | value);
        }
        return;
    }
    gc_out(g, gc_reg::kSetReset, static_cast<uint8_t>(g.gfx.draw.pen_colour & 0x0F));
    gc_out(g, gc_reg::kEnableSetReset, 0x0F);
    gc_out(g, gc_reg::kBitMask, static_cast<uint8_t>(1 << pixel_address_ega(column, 0).bit));
    for (int y = top; y <= bottom; ++y) {
        ega_read_write(g, pixel_address_ega(column, static_cast<int16_t>(y)).offset, 0xFF);
    }
    gc_out(g, gc_reg::kBitMask, 0xFF);
    gc_out(g, gc_reg::kEnableSetReset, 0);
}
