/*
 * Cuts the line at the left and right edges, then at top and bottom, on 32-bit copies that are
 * written back with the visible flag on every way out. Ordering the ends first by x, later by y,
 * leaves each edge only one end to cut. A rejected line may be stored with its ends swapped or
 * partly cut.
 */
#include "view/line_clip.h"

#include <utility>

#include "game/game.h"
#include "math/wrap.h"

namespace {
// (a * b) / c with a 32-bit product and a quotient truncated toward zero. The clipped end lies between
// the two ends, so the quotient is never larger than a or b.
int16_t part_of(int32_t a, int32_t b, int32_t c) {
    return wrap_s16(a * b / c);
}
}  // namespace

void clip_line_to_view(Game& g) {
    DrawState& d = g.gfx.draw;
    const ViewState& v = g.view;
    const int32_t left = v.view_left + 1;
    const int32_t right = v.view_right - 1;
    const int32_t top = v.view_top + 1;
    const int32_t bottom = v.view_bottom - 1;
    int32_t x1 = d.draw_x1, y1 = d.draw_y1, x2 = d.draw_x2, y2 = d.draw_y2;
    const auto store = [&](uint8_t visible) {
        d.draw_x1 = wrap_s16(x1);
        d.draw_y1 = wrap_s16(y1);
        d.draw_x2 = wrap_s16(x2);
        d.draw_y2 = wrap_s16(y2);
        d.span_visible = visible;
    };

    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if ((x1 <= left && x2 <= left) || (x1 >= right && x2 >= right)) return store(0);
    for (;;) {
        // Repeated after each side cut, because the new y can put both ends above or below; a line
        // along the edge row itself counts as outside.
        if ((y1 >= bottom && y2 >= bottom) || (y1 <= top && y2 <= top)) return store(0);
        if (x1 == x2) break;
        if (x1 < left) {
            // With left = 10, (0, 0)-(20, 40) gives y1 = 40 - 40 * 10 / 20 = 20.
            y1 = y2 - part_of(y2 - y1, x2 - left, x2 - x1);
            x1 = left;
        } else if (x2 > right) {
            y2 = y1 + part_of(right - x1, y2 - y1, x2 - x1);
            x2 = right;
        } else {
            break;
        }
    }
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 != y2) {
        if (y1 < top) {
            x1 = x2 - part_of(x2 - x1, y2 - top, y2 - y1);
            y1 = top;
        }
        if (y2 > bottom) {
            x2 = x1 + part_of(bottom - y1, x2 - x1, y2 - y1);
            y2 = bottom;
        }
    }
    store(1);
}
