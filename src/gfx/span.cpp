#include "gfx/span.h"

#include <algorithm>
#include <cstring>

#include "game/game.h"
#include "gfx/cga_patterns.h"
#include "gfx/display.h"
#include "gfx/ega_controller.h"

void fill_cga_row(Game& g, int x_first, int x_last, int row, uint16_t colour) {
    const uint8_t pattern = cga_span_pattern(colour, static_cast<int16_t>(row));
    uint8_t* line = g.gfx.cga_back_buffer.data() + pixel_address_cga(0, static_cast<int16_t>(row)).offset;
    const int first_byte = x_first >> 2;
    const int last_byte = x_last >> 2;
    const auto left_mask = static_cast<uint8_t>(0xFF >> ((x_first & 3) * 2));
    const auto right_mask = static_cast<uint8_t>(0xFF << ((3 - (x_last & 3)) * 2));
    const auto merge = [&](int at, uint8_t mask) {
        line[at] = static_cast<uint8_t>((line[at] & ~mask) | (pattern & mask));
    };
    if (first_byte == last_byte) {
        merge(first_byte, left_mask & right_mask);
        return;
    }
    merge(first_byte, left_mask);
    std::memset(line + first_byte + 1, pattern, static_cast<size_t>(last_byte - first_byte - 1));
    merge(last_byte, right_mask);
}

// Set/reset supplies the colour to all four planes; the bit mask keeps the pixels outside the span.
void fill_ega_row(Game& g, int x_first, int x_last, int row, uint16_t colour) {
    Video& video = g.pc.video;
    const auto set_reset = static_cast<uint8_t>(colour & 0x0F);
    const uint32_t planes = ega_word::kSetPlanes[set_reset];
    uint32_t* line = video.ega.data() + pixel_address_ega(0, static_cast<int16_t>(row)).offset;
    const int first_byte = x_first >> 3;
    const int last_byte = x_last >> 3;
    const auto left_mask = static_cast<uint8_t>(0xFF >> (x_first & 7));
    const auto right_mask = static_cast<uint8_t>(0xFF << (7 - (x_last & 7)));
    if (first_byte == last_byte) {
        set_reset_write(video, line[first_byte], left_mask & right_mask, planes);
    } else {
        set_reset_write(video, line[first_byte], left_mask, planes);
        std::fill(line + first_byte + 1, line + last_byte, planes);
        set_reset_write(video, line[last_byte], right_mask, planes);
    }
    leave_after_set_reset_fill(video, set_reset);
}

void clip_span(Game& g) {
    DrawState& d = g.gfx.draw;
    if (d.draw_x1 > d.draw_x2) std::swap(d.draw_x1, d.draw_x2);
    d.span_visible = 1;
    if (d.draw_x1 <= d.clip_left) {
        d.draw_x1 = d.clip_left;
        if (d.draw_x2 <= d.clip_left) {
            d.span_visible = 0;
            return;
        }
    }
    if (d.draw_x2 >= d.clip_right) {
        d.draw_x2 = d.clip_right;
        if (d.draw_x1 >= d.clip_right) d.span_visible = 0;
    }
}

void draw_span(Game& g) {
    clip_span(g);
    if (g.gfx.draw.span_visible)
        fill_span_row(g, g.gfx.draw.draw_x1, g.gfx.draw.draw_x2, g.gfx.draw.cursor_y);
}

void fill_span_row(Game& g, int16_t x_first, int16_t x_last, int16_t row) {
    const int first = std::max<int>(x_first, 0);
    const int last = std::min<int>(x_last, 319);
    if (first > last || row < 0 || row > 199) return;
    if (is_cga(g)) {
        fill_cga_row(g, first, last, row, g.gfx.draw.pen_colour);
    } else {
        fill_ega_row(g, first, last, row, g.gfx.draw.pen_colour);
    }
}
