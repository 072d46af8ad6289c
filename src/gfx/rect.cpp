#include "gfx/rect.h"

#include "game/game.h"
#include "gfx/row_fill.h"
#include "gfx/span.h"
#include "gfx/vline.h"

void fill_rect(Game& g) {
    DrawState& d = g.gfx.draw;
    const int16_t x1 = d.draw_x1;
    const int16_t x2 = d.draw_x2;
    if (d.draw_y1 <= d.draw_y2) {
        // Every row is the same span, clipped the same way.
        SpanPainter painter(g, d.clip_left, d.clip_right);
        painter.span(x1, x2, d.draw_y1, d.pen_colour);
        const SpanPainter::LastSpan& clipped = painter.last();
        if (clipped.visible) {
            for (int y = d.draw_y1 + 1; y <= d.draw_y2; ++y)
                painter.fill(clipped.x1, clipped.x2, y, d.pen_colour);
        }
        painter.leave_registers();
    }
    d.draw_x1 = x1;
    d.draw_x2 = x2;
    d.cursor_y = static_cast<int16_t>(d.draw_y2 + 1);
}

void frame_rect(Game& g) {
    DrawState& d = g.gfx.draw;
    const int16_t kept_cursor_x = d.cursor_x;
    d.cursor_x = d.draw_x1;
    draw_vline(g);
    d.cursor_x = d.draw_x2;
    draw_vline(g);
    d.cursor_y = d.draw_y1;
    draw_span(g);
    const int16_t clipped_x1 = d.draw_x1;
    const int16_t clipped_x2 = d.draw_x2;
    d.cursor_y = d.draw_y2;
    draw_span(g);
    // Re-clipping a span that lay wholly left of the window would reorder its ends: keep the first result.
    d.draw_x1 = clipped_x1;
    d.draw_x2 = clipped_x2;
    d.cursor_x = kept_cursor_x;
}

void set_rect(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    DrawState& d = g.gfx.draw;
    d.draw_x1 = x1;
    d.draw_y1 = y1;
    d.draw_x2 = x2;
    d.draw_y2 = y2;
}
