#include "view/horizon.h"

#include <cstdlib>
#include <utility>

#include "game/game.h"
#include "gfx/rect.h"
#include "gfx/row_fill.h"
#include "math/scale.h"
#include "math/wrap.h"
#include "view/line_clip.h"

namespace {

// Beyond this pitch the horizon has left the window: it is all ground or all sky.
constexpr int8_t kSteepestPitch = 26;
constexpr int16_t kPixelsPerPitch = 6;

struct HorizonColours {
    uint16_t left;   // left of the line on its rows
    uint16_t right;  // right of it
    uint16_t upper;  // the rows above the line
    uint16_t lower;  // the rows below it
};

HorizonColours colours_for(const Game& g, uint8_t roll) {
    HorizonColours c{g.gfx.display.ground_colour, g.gfx.display.sky_colour, 0, 0};
    if (roll >= 0x80) std::swap(c.left, c.right);
    const bool steep_quarter = (roll & 0x40) != 0;  // 40h-7Fh and C0h-FFh
    c.upper = steep_quarter ? c.left : c.right;
    c.lower = steep_quarter ? c.right : c.left;
    return c;
}

void fill_view_rows(Game& g, int16_t first_row, int16_t last_row, uint16_t colour) {
    g.gfx.draw.pen_colour = colour;
    set_rect(g, g.view.view_left, first_row, g.view.view_right, last_row);
    fill_rect(g);
}

// The line's row at `column`: the left colour up to it, the right colour from it on. The span drawer
// leaves out a span that starts on the clip window's right edge, so a crossing on the window's last
// column gets that pixel painted on its own.
void paint_line_row(SpanPainter& painter, const ViewState& v, int16_t row, int16_t column,
                    const HorizonColours& c) {
    painter.span(v.view_left, column, row, c.left);
    painter.span(column, v.view_right, row, c.right);
    if (!painter.last().visible) painter.fill(column, v.view_right, row, c.right);
}

// Walks the clipped line; at each point its row is painted beside the point. The end point is visited
// only when the walk has not reached its row, so that every row from the first point to the last is
// painted and a row the walk did reach keeps the column the walk left it at. Every visit paints the whole
// row, so only a row's last visit shows: drawing fast, each row is painted once, at its last visit.
void fill_beside_line(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, const HorizonColours& c) {
    const ViewState& v = g.view;
    const bool every_visit = g.view.draw_plainly != 0;
    const auto column_of = [&](int x) {
        return static_cast<int16_t>(x < v.view_left ? v.view_left : x > v.view_right ? v.view_right : x);
    };
    const int extent_x = std::abs(x2 - x1);
    const int extent_y = std::abs(y2 - y1);
    const int step_x = x2 >= x1 ? 1 : -1;
    const int step_y = y2 >= y1 ? 1 : -1;
    const bool x_major = extent_x >= extent_y;
    const int major = x_major ? extent_x : extent_y;
    const int minor = x_major ? extent_y : extent_x;
    int error = 2 * minor - major;
    int x = x1;
    int y = y1;
    int last_row = -1;
    int waiting_column = 0;  // the column of the row visited last, not painted yet
    SpanPainter painter(g, g.gfx.draw.clip_left, g.gfx.draw.clip_right);
    const auto paint = [&](int row, int column) {
        paint_line_row(painter, v, static_cast<int16_t>(row), column_of(column), c);
    };
    const auto paint_waiting = [&] {
        if (last_row >= 0 && !every_visit) paint(last_row, waiting_column);
    };
    for (int visited = 0; visited < major; ++visited) {
        if (y < v.view_top || y > v.view_bottom) {  // the walk stops here
            paint_waiting();
            return painter.leave_registers();
        }
        if (every_visit) {
            paint(y, x);
        } else if (y != last_row) {
            paint_waiting();
        }
        last_row = y;
        waiting_column = x;
        if (error < 0) {
            error += 2 * minor;
        } else {
            error += 2 * minor - 2 * major;
            if (x_major) {
                y += step_y;
            } else {
                x += step_x;
            }
        }
        if (x_major) {
            x += step_x;
        } else {
            y += step_y;
        }
    }
    paint_waiting();
    if (y2 != last_row && y2 >= v.view_top && y2 <= v.view_bottom) paint(y2, x2);
    painter.leave_registers();
}

}  // namespace

void draw_horizon(Game& g) {
    ViewState& v = g.view;
    DrawState& d = g.gfx.draw;
    const auto pitch = as_signed(v.view_pitch);
    if (pitch > kSteepestPitch)
        return fill_view_rows(g, v.view_top, v.view_bottom, g.gfx.display.ground_colour);
    if (pitch < -kSteepestPitch)
        return fill_view_rows(g, v.view_top, v.view_bottom, g.gfx.display.sky_colour);

    // The centre moves perpendicular to the line, toward the sky side when the nose is down.
    int16_t hx = 160;
    int16_t hy = 100;
    if (pitch != 0) {
        const auto offset = static_cast<int16_t>(kPixelsPerPitch * pitch);
        hx = add_s16(hx, scale(offset, v.horizon_sin));
        hy = sub_s16(hy, scale(offset, v.horizon_cos));
    }
    const HorizonColours c = colours_for(g, v.view_roll);
    d.draw_x1 = sub_s16(hx, 2 * v.horizon_cos);
    d.draw_y1 = sub_s16(hy, 2 * v.horizon_sin);
    d.draw_x2 = add_s16(hx, 2 * v.horizon_cos);
    d.draw_y2 = add_s16(hy, 2 * v.horizon_sin);

    // A line wholly beside the window leaves it on one side of the horizon: paint that side's colour.
    const bool right_of_window = d.draw_x1 >= v.view_right && d.draw_x2 >= v.view_right;
    const bool left_of_window = d.draw_x1 <= v.view_left && d.draw_x2 <= v.view_left;
    if (right_of_window) return fill_view_rows(g, v.view_top, v.view_bottom, c.left);
    if (left_of_window) return fill_view_rows(g, v.view_top, v.view_bottom, c.right);

    // Clipping to the window widened by one is clipping to the window itself.
    --v.view_left;
    --v.view_top;
    ++v.view_right;
    ++v.view_bottom;
    clip_line_to_view(g);
    ++v.view_left;
    ++v.view_top;
    --v.view_right;
    --v.view_bottom;
    const int16_t x1 = d.draw_x1, y1 = d.draw_y1, x2 = d.draw_x2, y2 = d.draw_y2;
    if (d.span_visible) fill_beside_line(g, x1, y1, x2, y2, c);

    if (y1 > v.view_top) fill_view_rows(g, v.view_top, y1 < v.view_bottom ? y1 : v.view_bottom, c.upper);
    if (y2 < v.view_bottom) fill_view_rows(g, y2 > v.view_top ? y2 : v.view_top, v.view_bottom, c.lower);
}
