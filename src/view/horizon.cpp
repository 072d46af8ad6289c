#include "view/horizon.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>

#include "game/game.h"
#include "gfx/cga_patterns.h"
#include "gfx/display.h"
#include "gfx/ega_controller.h"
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

// The window lies on the screen and inside its clip window, as every view's does: then each span of the
// horizon is the window's part of its row, and the rows can be written straight into the page.
bool rows_written_directly(const Game& g) {
    const ViewState& v = g.view;
    const DrawState& d = g.gfx.draw;
    return v.draw_plainly == 0 && 0 <= v.view_left && v.view_left < v.view_right && v.view_right <= 319 &&
           0 <= v.view_top && v.view_top <= v.view_bottom && v.view_bottom <= 199 &&
           d.clip_left < v.view_left && v.view_right <= d.clip_right;
}

// `bytes` bytes in 16-byte moves, the last one overlapping: a row's worth, which a call of memcpy would cost
// more than the moves.
inline void copy_row(void* to, const void* from, int bytes) {
    auto* t = static_cast<uint8_t*>(to);
    const auto* f = static_cast<const uint8_t*>(from);
    if (bytes < 16) return static_cast<void>(std::memcpy(t, f, static_cast<size_t>(bytes)));
    for (int at = 0; at + 16 < bytes; at += 16) std::memcpy(t + at, f + at, 16);
    std::memcpy(t + bytes - 16, f + bytes - 16, 16);
}

// The window's part of a row written a whole unit at a time (a CGA byte holds four pixels, an EGA word the
// four planes' bytes of eight), the units the window's edges cut keeping what lies beside the window. Used
// as a local, so that the compiler keeps it in registers whatever the page's stores may alias.
template <bool kCga>
class WindowRows {
  public:
    using Unit = std::conditional_t<kCga, uint8_t, uint32_t>;
    static constexpr int kUnitShift = kCga ? 2 : 3;  // from a column to its unit
    static constexpr int kPixels = 1 << kUnitShift;  // a unit's
    static constexpr int kRowUnits = 320 / kPixels;
    static constexpr int kParities = kCga ? 2 : 1;  // the CGA dithers shift on odd rows
    static constexpr Unit kWhole = static_cast<Unit>(~Unit{0});

    explicit WindowRows(Game& g)
        : page_(page_of(g)),
          first_(g.view.view_left >> kUnitShift),
          last_(g.view.view_right >> kUnitShift),
          first_mask_(from(g.view.view_left)),
          last_mask_(up_to(g.view.view_right)),
          keeps_first_(first_mask_ != kWhole),
          keeps_last_(last_mask_ != kWhole) {}

    // The window's rows first_row..last_row in one colour.
    void whole_rows(int first_row, int last_row, uint16_t colour) const {
        if (keeps_first_ || keeps_last_) return fill_each<true>(first_row, last_row, colour);
        fill_each<false>(first_row, last_row, colour);
    }

    // A row in the left colour followed by a row in the right colour, for each row parity: the window's part
    // of any row split between the two colours is a cut of it.
    struct TwoColours {
        Unit units[kParities][2 * kRowUnits];
        Unit crossing[kParities][kPixels];  // the unit the line crosses, by the column's pixel in it
    };
    static void prepare(TwoColours& two, uint16_t left, uint16_t right) {
        for (int parity = 0; parity < kParities; ++parity) {
            const Unit left_unit = value_of(left, parity), right_unit = value_of(right, parity);
            fill(two.units[parity], left_unit, kRowUnits);
            fill(two.units[parity] + kRowUnits, right_unit, kRowUnits);
            for (int pixel = 0; pixel < kPixels; ++pixel)
                two.crossing[parity][pixel] =
                    static_cast<Unit>((left_unit & ~from(pixel)) | (right_unit & from(pixel)));
        }
    }

    // The rows from `row` on, one after another upward or downward by `step`, each split at its column: a
    // row's line is found from the one before, as a CGA page's rows alternate between its two halves.
    void split_rows(int row, int step, std::span<const int16_t> columns, const TwoColours& two) const {
        if (keeps_first_ || keeps_last_) return split_each<true>(row, step, columns, two);
        split_each<false>(row, step, columns, two);
    }

  private:
    template <bool kKeep>
    void fill_each(int first_row, int last_row, uint16_t colour) const {
        for (int row = first_row; row <= last_row; ++row) {
            Unit* line = line_of(row);
            Unit before_first = 0, before_last = 0;
            if constexpr (kKeep) before_first = line[first_], before_last = line[last_];
            fill(line + first_, value_of(colour, row), last_ - first_ + 1);
            if constexpr (kKeep) keep_beside_window(line, before_first, before_last);
        }
    }
    template <bool kKeep>
    void split_each(int row, int step, std::span<const int16_t> columns, const TwoColours& two) const {
        const std::ptrdiff_t after_even = line_of(2 + step) - line_of(2);
        const std::ptrdiff_t after_odd = line_of(3 + step) - line_of(3);
        Unit* line = line_of(row);
        int parity = row & 1;
        for (const int16_t column : columns) {
            if constexpr (kCga) {
                split<kKeep>(line, parity, column, two);
                line += parity != 0 ? after_odd : after_even;
                parity ^= 1;
            } else {
                split<kKeep>(line, 0, column, two);
                line += after_even;
            }
        }
    }

    // The left colour up to the column, the right colour from it on, kKeep when an edge of the window cuts
    // its unit.
    template <bool kKeep>
    void split(Unit* line, int parity, int column, const TwoColours& two) const {
        Unit before_first = 0, before_last = 0;
        if constexpr (kKeep) before_first = line[first_], before_last = line[last_];
        const int at = column >> kUnitShift;
        copy_row(line + first_, two.units[parity] + kRowUnits - (at - first_),
                 static_cast<int>(sizeof(Unit)) * (last_ - first_ + 1));
        line[at] = two.crossing[parity][column & (kPixels - 1)];
        if constexpr (kKeep) keep_beside_window(line, before_first, before_last);
    }

    static Unit* page_of(Game& g) {
        if constexpr (kCga) {
            return g.gfx.cga_back_buffer.data();
        } else {
            return g.pc.video.ega.data();
        }
    }
    // A CGA page's odd rows follow its even ones; the EGA page's rows follow each other.
    static_assert(pixel_address_cga(0, 7).offset == 0x2000 + 3 * 80 &&
                  pixel_address_ega(0, 7).offset == 0x2000 + 7 * 40);
    Unit* line_of(int row) const {
        const auto y = static_cast<unsigned>(row);
        return page_ + (kCga ? (y & 1) * 0x2000 + (y >> 1) * 80 : 0x2000 + y * 40);
    }
    static Unit value_of(uint16_t colour, int row) {
        if constexpr (kCga) {
            return cga_span_pattern(colour, static_cast<int16_t>(row));
        } else {
            return ega_word::kSetPlanes[colour & 0x0F];
        }
    }
    // The unit's bits of the pixels from x (0 or more) to its right end, and from its left end to x.
    static Unit from(int x) {
        if constexpr (kCga) {
            return static_cast<uint8_t>(0xFF >> ((x & 3) * 2));
        } else {
            return ega_word::every_plane(static_cast<uint8_t>(0xFF >> (x & 7)));
        }
    }
    static Unit up_to(int x) {
        if constexpr (kCga) {
            return static_cast<uint8_t>(0xFF << ((3 - (x & 3)) * 2));
        } else {
            return ega_word::every_plane(static_cast<uint8_t>(0xFF << (7 - (x & 7))));
        }
    }
    static void fill(Unit* to, Unit value, int count) {
        if constexpr (kCga) {
            row_fill::fill_bytes(to, value, count);
        } else {
            fill_planes(to, count, value);
        }
    }
    // Only an edge that cuts its unit has pixels beside the window to keep (none does in the back view).
    void keep_beside_window(Unit* line, Unit before_first, Unit before_last) const {
        if (keeps_first_)
            line[first_] = static_cast<Unit>((before_first & ~first_mask_) | (line[first_] & first_mask_));
        if (keeps_last_)
            line[last_] = static_cast<Unit>((before_last & ~last_mask_) | (line[last_] & last_mask_));
    }

    Unit* page_;
    int first_, last_;  // the units of the window's first and last columns
    Unit first_mask_, last_mask_;
    bool keeps_first_, keeps_last_;
};

void fill_rows_plainly(Game& g, int16_t first_row, int16_t last_row, uint16_t colour) {
    g.gfx.draw.pen_colour = colour;
    set_rect(g, g.view.view_left, first_row, g.view.view_right, last_row);
    fill_rect(g);
}

template <bool kCga>
void fill_rows_directly(Game& g, int first_row, int last_row, uint16_t colour) {
    WindowRows<kCga>(g).whole_rows(first_row, last_row, colour);
}

// The window's rows first_row..last_row in one colour. Written directly, the last row is still filled the
// plain way, as it leaves the drawing registers and the EGA controller as the whole fill does (but for the
// first row of the rectangle).
void fill_view_rows(Game& g, int16_t first_row, int16_t last_row, uint16_t colour) {
    if (!rows_written_directly(g) || first_row > last_row)
        return fill_rows_plainly(g, first_row, last_row, colour);
    if (is_cga(g)) {
        fill_rows_directly<true>(g, first_row, last_row - 1, colour);
    } else {
        fill_rows_directly<false>(g, first_row, last_row - 1, colour);
    }
    fill_rows_plainly(g, last_row, last_row, colour);
    g.gfx.draw.draw_y1 = first_row;
}

// The view window's bounds as a value, which the page's stores cannot be taken to change.
struct Bounds {
    int left, right, top, bottom;

    explicit Bounds(const ViewState& v)
        : left(v.view_left), right(v.view_right), top(v.view_top), bottom(v.view_bottom) {}
    int16_t column(int x) const { return static_cast<int16_t>(std::clamp(x, left, right)); }
    bool has_row(int y) const { return top <= y && y <= bottom; }
};

// The line's row at `column`: the left colour up to it, the right colour from it on. The span drawer
// leaves out a span that starts on the clip window's right edge, so a crossing on the window's last
// column gets that pixel painted on its own.
void paint_line_row(SpanPainter& painter, const ViewState& v, int row, int column, const HorizonColours& c) {
    const auto y = static_cast<int16_t>(row);
    const int16_t x = Bounds(v).column(column);
    painter.span(v.view_left, x, y, c.left);
    painter.span(x, v.view_right, y, c.right);
    if (!painter.last().visible) painter.fill(x, v.view_right, y, c.right);
}

// The steps of the line from (x1, y1) to (x2, y2): `major` steps along its longer extent, the shorter one
// taken `minor` times among them.
struct LineWalk {
    int step_x, step_y;
    bool x_major;
    int major, minor;
};

LineWalk walk_of(int x1, int y1, int x2, int y2) {
    const int extent_x = std::abs(x2 - x1);
    const int extent_y = std::abs(y2 - y1);
    const bool x_major = extent_x >= extent_y;
    return {x2 >= x1 ? 1 : -1, y2 >= y1 ? 1 : -1, x_major, x_major ? extent_x : extent_y,
            x_major ? extent_y : extent_x};
}

// The reference: walks the clipped line and paints its row beside every point. The end point is visited
// only when the walk has not reached its row, so that every row from the first point to the last is
// painted and a row the walk did reach keeps the column the walk left it at.
void fill_beside_line_plainly(Game& g, int x1, int y1, int x2, int y2, const HorizonColours& c) {
    const ViewState& v = g.view;
    const Bounds window(v);
    const LineWalk w = walk_of(x1, y1, x2, y2);
    int error = 2 * w.minor - w.major;
    int x = x1;
    int y = y1;
    int last_row = -1;
    SpanPainter painter(g, g.gfx.draw.clip_left, g.gfx.draw.clip_right);
    for (int visited = 0; visited < w.major; ++visited) {
        if (!window.has_row(y)) return painter.leave_registers();  // the walk stops here
        paint_line_row(painter, v, y, x, c);
        last_row = y;
        if (error < 0) {
            error += 2 * w.minor;
        } else {
            error += 2 * w.minor - 2 * w.major;
            if (w.x_major) {
                y += w.step_y;
            } else {
                x += w.step_x;
            }
        }
        if (w.x_major) {
            x += w.step_x;
        } else {
            y += w.step_y;
        }
    }
    if (y2 != last_row && window.has_row(y2)) paint_line_row(painter, v, y2, x2, c);
    painter.leave_registers();
}

// The rows the walk paints, one after another from `first_row` by `step`, each with the column its last
// visit there leaves: as each moves on a row, at most every row of the screen, and the end point.
struct CrossedRows {
    int first_row = 0, step = 1;
    std::array<int16_t, 201> columns;
    int count = 0;

    int last_row() const { return first_row + (count - 1) * step; }
};

// The points a walk along a flat line visits on each row, a row ending at the first point whose error is not
// negative: after the first row, a row takes `whole_` or `whole_ + 1` visits beyond one, as the error at its
// last visit runs down by the remainder, so that no row but the first needs a division.
class RowVisits {
  public:
    RowVisits(int error, int minor, int major) : step_(2 * minor) {
        if (minor == 0) {  // one row
            extra_ = major - 1;
            return;
        }
        extra_ = error >= 0 ? 0 : (step_ - 1 - error) / step_;
        last_error_ = error + step_ * extra_;
        whole_ = 2 * major / step_;
        remainder_ = 2 * major % step_;
    }
    int on_row() const { return extra_ + 1; }
    void next_row() {
        last_error_ -= remainder_;
        extra_ = whole_ - 1;
        if (last_error_ < 0) {
            last_error_ += step_;
            ++extra_;
        }
    }

  private:
    int step_;
    int extra_ = 0;       // the visits on this row beyond one
    int last_error_ = 0;  // the error at this row's last visit: 0 to step_ - 1
    int whole_ = 0, remainder_ = 0;
};

// The reference's walk a row at a time, a flat line's visits on a row counted rather than made one by one.
void walk_rows(const Bounds window, int x1, int y1, int x2, int y2, CrossedRows& crossed) {
    const LineWalk w = walk_of(x1, y1, x2, y2);
    crossed.first_row = y1;
    crossed.step = w.step_y;
    const auto add = [&](int column) {
        crossed.columns[static_cast<size_t>(crossed.count++)] = window.column(column);
    };
    int error = 2 * w.minor - w.major;
    int x = x1;
    int y = y1;
    int last_row = -1;
    if (w.x_major) {
        RowVisits visits(error, w.minor, w.major);
        for (int left = w.major; left > 0; y += w.step_y, visits.next_row()) {
            if (!window.has_row(y)) return;  // the walk stops here
            const int on_row = std::min(left, visits.on_row());
            x += (on_row - 1) * w.step_x;
            add(x);
            x += w.step_x;
            left -= on_row;
            last_row = y;
        }
    } else {
        for (int left = w.major; left > 0; y += w.step_y, --left) {
            if (!window.has_row(y)) return;
            add(x);
            if (error >= 0) {
                x += w.step_x;
                error -= 2 * w.major;
            }
            error += 2 * w.minor;
            last_row = y;
        }
    }
    if (y2 != last_row && window.has_row(y2)) add(x2);
}

// Every row crossed written directly but the last.
template <bool kCga>
void split_rows_but_last(Game& g, const CrossedRows& crossed, const HorizonColours& c) {
    const WindowRows<kCga> rows(g);
    typename WindowRows<kCga>::TwoColours two;
    rows.prepare(two, c.left, c.right);
    rows.split_rows(crossed.first_row, crossed.step,
                    std::span(crossed.columns).first(static_cast<size_t>(crossed.count - 1)), two);
}

// Each row the line crosses written once, at its last visit; the last of them painted the plain way, as it
// leaves the drawing registers and the EGA controller as painting every visit does.
void split_rows_directly(Game& g, int x1, int y1, int x2, int y2, const HorizonColours& c) {
    CrossedRows crossed;
    walk_rows(Bounds(g.view), x1, y1, x2, y2, crossed);
    if (crossed.count == 0) return;
    if (is_cga(g)) {
        split_rows_but_last<true>(g, crossed, c);
    } else {
        split_rows_but_last<false>(g, crossed, c);
    }
    SpanPainter painter(g, g.gfx.draw.clip_left, g.gfx.draw.clip_right);
    paint_line_row(painter, g.view, crossed.last_row(),
                   crossed.columns[static_cast<size_t>(crossed.count - 1)], c);
    painter.leave_registers();
}

// Each row the line crosses: the left colour up to the line, the right colour from it on.
void fill_beside_line(Game& g, int x1, int y1, int x2, int y2, const HorizonColours& c) {
    if (rows_written_directly(g)) return split_rows_directly(g, x1, y1, x2, y2, c);
    fill_beside_line_plainly(g, x1, y1, x2, y2, c);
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
