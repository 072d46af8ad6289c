#include "game/game.h"
#include "gfx/display.h"
#include "gfx/line.h"
#include "math/scale.h"
#include "math/trig_cache.h"
#include "math/wrap.h"
#include "view/line_clip.h"
#include "view/object_pictures.h"
#include "view/picture_reader.h"

namespace {

// Thickening closes the gaps a turned picture leaves between its rows: one extra line within this
// distance, two within the nearer one.
constexpr uint16_t kThickenOnce = 712;
constexpr uint16_t kThickenTwice = 512;

bool on_an_axis(uint8_t rotation) {
    return (rotation & 0x3F) == 0;
}

void redraw_shifted(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t shift) {
    DrawState& d = g.gfx.draw;
    d.draw_x1 = add_s16(x1, shift);
    d.draw_y1 = y1;
    d.draw_x2 = add_s16(x2, shift);
    d.draw_y2 = y2;
    draw_line(g);
}

}  // namespace

void draw_turned_picture(Game& g, uint16_t picture_bank, uint16_t picture, int16_t sx, int16_t sy, uint16_t d,
                         uint8_t mirrored, uint8_t rotation) {
    draw_turned_picture_bytes(g, bank_picture_bytes(g, picture_bank, picture), sx, sy, d, mirrored, rotation);
}

void draw_turned_picture_bytes(Game& g, std::span<const uint8_t> picture, int16_t sx, int16_t sy, uint16_t d,
                               uint8_t mirrored, uint8_t rotation) {
    if (d >= kVanishingDistance) return;  // shrunk to nothing
    g.math.obj_roll = as_signed(rotation);
    trig_of_object(g);
    const int16_t cos = g.math.object_trig.cos_roll;
    const int16_t sin = g.math.object_trig.sin_roll;
    const int32_t k = kVanishingDistance - d;
    const bool thicken = d <= kThickenOnce && !on_an_axis(rotation);
    const bool cga = is_cga(g);
    DrawState& draw = g.gfx.draw;

    PictureReader in(picture);
    int8_t row = wrap_s8(-in.next_signed());
    in.next();  // half_width
    for (;;) {
        const uint8_t control = in.next();
        if (control == kPictureEnd) return;
        if (control & kNewRow) row = add_s8(row, 1);
        // Lines have solid colours only: a CGA dither is drawn black.
        uint16_t colour = control & 0x0F;
        if (cga) {
            colour = (control & 0x70) >> 4;
            if (colour >= 4) colour = 0;
        }
        int16_t x1 = in.next_signed();
        int16_t x2 = in.next_signed();
        const uint8_t width = wrap_u8(x2 - x1);
        if (mirrored) {
            x1 = neg_s16(x1);
            x2 = neg_s16(x2);
        }
        const auto up = static_cast<int16_t>(-row);
        const int16_t ex1 = add_s16(scale(x1, cos), scale(up, sin));
        const int16_t ey1 = sub_s16(scale(x1, sin), scale(up, cos));
        const int16_t ex2 = add_s16(scale(x2, cos), scale(up, sin));
        const int16_t ey2 = sub_s16(scale(x2, sin), scale(up, cos));
        draw.draw_x1 = add_s16(sx, scaled_offset(ex1, k));
        draw.draw_y1 = add_s16(sy, scaled_offset(ey1, k));
        draw.draw_x2 = add_s16(sx, scaled_offset(ex2, k));
        draw.draw_y2 = add_s16(sy, scaled_offset(ey2, k));
        clip_line_to_view(g);
        if (!draw.span_visible) continue;
        const int16_t cx1 = draw.draw_x1, cy1 = draw.draw_y1, cx2 = draw.draw_x2, cy2 = draw.draw_y2;
        draw.pen_colour = colour;
        draw_line(g);
        if (!thicken || (width <= 1 && colour == 0)) continue;
        redraw_shifted(g, cx1, cy1, cx2, cy2, 1);
        if (d <= kThickenTwice) redraw_shifted(g, cx1, cy1, cx2, cy2, -1);
    }
}
