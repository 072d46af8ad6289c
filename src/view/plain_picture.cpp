#include "game/game.h"
#include "gfx/display.h"
#include "gfx/row_fill.h"
#include "math/wrap.h"
#include "view/object_pictures.h"
#include "view/picture_reader.h"

void draw_plain_picture(Game& g, uint16_t picture_bank, uint16_t picture, int16_t sx, int16_t sy,
                        uint16_t d) {
    draw_plain_picture_bytes(g, bank_picture_bytes(g, picture_bank, picture), sx, sy, d);
}

void draw_plain_picture_bytes(Game& g, std::span<const uint8_t> picture, int16_t sx, int16_t sy, uint16_t d) {
    if (d >= kVanishingDistance) return;  // shrunk to nothing
    PictureReader in(picture);
    const int8_t rows_above = in.next_signed();
    in.next();  // half_width
    // Every s-th row is left out, the more often the farther the picture.
    const uint16_t row_step = static_cast<uint16_t>(kVanishingDistance / (d == 0 ? 1 : d) + 2);
    uint16_t rows_counted = 0;
    const int32_t k = kVanishingDistance - d;
    int8_t row = wrap_s8(-rows_above);
    const bool cga = is_cga(g);
    const DrawState& draw = g.gfx.draw;
    // The spans are clipped one pixel inside the clip window.
    SpanPainter painter(g, add_s16(draw.clip_left, 1), add_s16(draw.clip_right, -1));
    const int16_t top = g.view.view_top, bottom = g.view.view_bottom;
    int16_t y = add_s16(sy, scaled_offset(row, k));
    for (;;) {
        uint8_t control = 0;
        int8_t x1 = 0, x2 = 0;
        in.next_record(control, x1, x2);
        if (control == kPictureEnd) break;
        if (control & kNewRow) {
            row = add_s8(row, 1);
            if (++rows_counted == row_step) {
                rows_counted = 0;
                do {  // the next row takes the dropped one's place
                    in.next_record(control, x1, x2);
                } while (!(control & kNewRow));
                if (control == kPictureEnd) break;
            }
            y = add_s16(sy, scaled_offset(row, k));
        }
        const uint16_t colour = cga ? (control & 0x70) >> 4 : control & 0x0F;
        if (y < top) continue;
        if (y > bottom) break;
        painter.span(add_s16(sx, scaled_offset(x1, k)), add_s16(sx, scaled_offset(x2, k)), y, colour);
    }
    painter.leave_registers();
}
