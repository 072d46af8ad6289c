#include "gfx/line.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "game/game.h"
#include "gfx/display.h"
#include "gfx/ega_controller.h"
#include "gfx/span.h"
#include "gfx/vline.h"

namespace {

// The line's pixels from (x1, y1) to (x2, y2), x1 < x2 and y1 != y2, row by row: `run` is handed the first
// and last column of each row's pixels. Both ends are drawn and a tie takes the minor step.
template <class Run>
void walk_line(int x1, int y1, int x2, int y2, Run run) {
    const int dx = x2 - x1;
    const int dy = std::abs(y2 - y1);
    const int y_step = y2 > y1 ? 1 : -1;
    if (dy <= dx) {  // a run of pixels a row
        int e = 2 * dy - dx;
        int y = y1;
        int row_start = x1;
        for (int x = x1; x < x2; ++x) {
            if (e >= 0) {
                run(row_start, x, y);
                y += y_step;
                row_start = x + 1;
                e += 2 * dy - 2 * dx;
            } else {
                e += 2 * dy;
            }
        }
        run(row_start, x2, y);
        return;
    }
    int e = 2 * dx - dy;  // one pixel a row
    int x = x1;
    int y = y1;
    for (int n = 0; n <= dy; ++n, y += y_step) {
        run(x, x, y);
        if (e >= 0) {
            ++x;
            e += 2 * dx - 2 * dy;
        } else {
            e += 2 * dx;
        }
    }
}

// One row's pixels first..last in a solid colour (CGA 0..3), whatever of them lies on the screen.
template <bool kCga>
class SolidRuns {
  public:
    SolidRuns(Game& g, uint16_t colour)
        : g_(g),
          colour_(colour),
          cga_byte_(static_cast<uint8_t>((colour & 3) * 0x55)),
          ega_planes_(ega_word::kSetPlanes[colour & 0x0F]) {}
    ~SolidRuns() {
        if (!kCga) leave_after_set_reset_fill(g_.pc.video, static_cast<uint8_t>(colour_));
    }
    SolidRuns(const SolidRuns&) = delete;
    SolidRuns& operator=(const SolidRuns&) = delete;

    void operator()(int first, int last, int row) {
        first = std::max(first, 0);
        last = std::min(last, 319);
        if (first > last || row < 0 || row > 199) return;
        if (kCga) {
            uint8_t* line = g_.gfx.cga_back_buffer.data() + (row & 1) * 8192 + (row >> 1) * 80;
            const int first_byte = first >> 2, last_byte = last >> 2;
            auto mask = static_cast<uint8_t>(0xFF >> ((first & 3) * 2));
            const auto right_mask = static_cast<uint8_t>(0xFF << ((3 - (last & 3)) * 2));
            if (first_byte == last_byte) mask &= right_mask;
            line[first_byte] = static_cast<uint8_t>((line[first_byte] & ~mask) | (cga_byte_ & mask));
            if (first_byte == last_byte) return;
            for (int at = first_byte + 1; at < last_byte; ++at) line[at] = cga_byte_;
            line[last_byte] =
                static_cast<uint8_t>((line[last_byte] & ~right_mask) | (cga_byte_ & right_mask));
            return;
        }
        Video& video = g_.pc.video;
        uint32_t* line = video.ega.data() + Video::kEgaPageBytes + row * 40;
        const int first_byte = first >> 3, last_byte = last >> 3;
        auto mask = static_cast<uint8_t>(0xFF >> (first & 7));
        const auto right_mask = static_cast<uint8_t>(0xFF << (7 - (last & 7)));
        if (first_byte == last_byte) mask &= right_mask;
        set_reset_write(video, line[first_byte], mask, ega_planes_);
        if (first_byte == last_byte) return;
        fill_planes(line + first_byte + 1, last_byte - first_byte - 1, ega_planes_);
        set_reset_write(video, line[last_byte], right_mask, ega_planes_);
    }

  private:
    Game& g_;
    uint16_t colour_;
    uint8_t cga_byte_;
    uint32_t ega_planes_;
};

template <bool kCga>
void walk_solid_line(Game& g, int x1, int y1, int x2, int y2, uint16_t colour) {
    SolidRuns<kCga> runs(g, colour);
    walk_line(x1, y1, x2, y2, [&](int first, int last, int row) { runs(first, last, row); });
}

template <bool kCga>
void widened_line(Game& g, int x1, int y1, int x2, int y2, uint16_t colour, int left, int right) {
    SolidRuns<kCga> runs(g, colour);
    const auto run = [&](int first, int last, int row) { runs(first - left, last + right, row); };
    if (x1 == x2 || y1 == y2) {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) run(x1, x2, y);
    } else {
        walk_line(x1, y1, x2, y2, run);
    }
}

}  // namespace

void leave_line_registers(DrawState& d) {
    if (d.draw_x1 == d.draw_x2) {
        d.cursor_x = d.draw_x1;
        return;
    }
    if (d.draw_x1 > d.draw_x2) {
        std::swap(d.draw_x1, d.draw_x2);
        std::swap(d.draw_y1, d.draw_y2);
    }
    if (d.draw_y1 == d.draw_y2) d.cursor_y = d.draw_y1;
}

void draw_line(Game& g) {
    DrawState& d = g.gfx.draw;
    leave_line_registers(d);
    if (d.draw_x1 == d.draw_x2) return fill_column(g, d.draw_x1, d.draw_y1, d.draw_y2);
    if (d.draw_y1 == d.draw_y2) return fill_span_row(g, d.draw_x1, d.draw_x2, d.draw_y1);
    if (is_cga(g)) {
        walk_solid_line<true>(g, d.draw_x1, d.draw_y1, d.draw_x2, d.draw_y2, d.pen_colour);
    } else {
        walk_solid_line<false>(g, d.draw_x1, d.draw_y1, d.draw_x2, d.draw_y2, d.pen_colour);
    }
}

void draw_widened_line(Game& g, bool cga, int x1, int y1, int x2, int y2, uint16_t colour, int left,
                       int right) {
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (cga) {
        widened_line<true>(g, x1, y1, x2, y2, colour, left, right);
    } else {
        widened_line<false>(g, x1, y1, x2, y2, colour, left, right);
    }
}
