// The runs of pixels a line is drawn in, for drawers of many lines that choose the adapter once: inline,
// as it is the work of every line.
#pragma once

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "game/game.h"
#include "gfx/ega_controller.h"
#include "gfx/row_fill.h"

namespace line_runs {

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

// The bits of a CGA byte from a pixel to the byte's right end, and from its left end to a pixel.
inline constexpr std::array<uint8_t, 4> kCgaFrom = {0xFF, 0x3F, 0x0F, 0x03};
inline constexpr std::array<uint8_t, 4> kCgaTo = {0xC0, 0xF0, 0xFC, 0xFF};

// One row's pixels first..last in a solid colour (CGA 0..3), whatever of them lies on the screen.
template <bool kCga>
class SolidRuns {
  public:
    explicit SolidRuns(Game& g)
        : video_(g.pc.video),
          cga_page_(g.gfx.cga_back_buffer.data()),
          ega_page_(g.pc.video.ega.data() + Video::kEgaPageBytes) {}
    SolidRuns(Game& g, uint16_t colour) : SolidRuns(g) { set_colour(colour); }
    // The controller as the last line's set/reset fill leaves it; the latches hold the last edge byte read
    // (the middles of the runs are written without a read).
    ~SolidRuns() {
        if (kCga) return;
        if (latched_) std::memcpy(video_.gc.latch.data(), &latch_, 4);
        if (coloured_) leave_after_set_reset_fill(video_, static_cast<uint8_t>(colour_));
    }
    void set_colour(uint16_t colour) {
        colour_ = colour;
        coloured_ = true;
        cga_byte_ = static_cast<uint8_t>((colour & 3) * 0x55);
        ega_planes_ = ega_word::kSetPlanes[colour & 0x0F];
    }
    SolidRuns(const SolidRuns&) = delete;
    SolidRuns& operator=(const SolidRuns&) = delete;

    void operator()(int first, int last, int row) {
        first = std::max(first, 0);
        last = std::min(last, 319);
        if (first > last || row < 0 || row > 199) return;
        on_screen(first, last, row);
    }

    // A run known to lie on the screen.
    void on_screen(int first, int last, int row) {
        if (kCga) {
            uint8_t* line = cga_page_ + (row & 1) * 8192 + (row >> 1) * 80;
            const uint8_t byte = cga_byte_;
            const int first_byte = first >> 2, last_byte = last >> 2;
            const uint8_t right_mask = kCgaTo[last & 3];
            uint8_t mask = kCgaFrom[first & 3];
            if (first_byte == last_byte) {
                mask &= right_mask;
                line[first_byte] = static_cast<uint8_t>((line[first_byte] & ~mask) | (byte & mask));
                return;
            }
            line[first_byte] = static_cast<uint8_t>((line[first_byte] & ~mask) | (byte & mask));
            row_fill::fill_bytes(line + first_byte + 1, byte, last_byte - first_byte - 1);
            line[last_byte] = static_cast<uint8_t>((line[last_byte] & ~right_mask) | (byte & right_mask));
            return;
        }
        uint32_t* line = ega_page_ + row * 40;
        const uint32_t planes = ega_planes_;
        const int first_byte = first >> 3, last_byte = last >> 3;
        const auto right_mask = static_cast<uint8_t>(0xFF << (7 - (last & 7)));
        auto mask = static_cast<uint8_t>(0xFF >> (first & 7));
        latched_ = true;
        if (first_byte == last_byte) {
            latch_ = write_bits(line[first_byte], static_cast<uint8_t>(mask & right_mask), planes);
            return;
        }
        write_bits(line[first_byte], mask, planes);
        fill_planes(line + first_byte + 1, last_byte - first_byte - 1, planes);
        latch_ = write_bits(line[last_byte], right_mask, planes);
    }

    // The latches as the last write read its word: `before` with `bits` of it already in the colour.
    void read_last(uint32_t before, uint8_t bits) {
        const uint32_t mask = ega_word::every_plane(bits);
        latch_ = (before & ~mask) | (ega_planes_ & mask);
    }

  private:
    // The word as it was read, then the colour's planes written under `bits`.
    static uint32_t write_bits(uint32_t& word, uint8_t bits, uint32_t planes) {
        const uint32_t read = word;
        const uint32_t mask = ega_word::every_plane(bits);
        word = (read & ~mask) | (planes & mask);
        return read;
    }

    Video& video_;
    uint8_t* cga_page_;
    uint32_t* ega_page_;
    uint16_t colour_ = 0;
    bool coloured_ = false;
    uint8_t cga_byte_ = 0;
    uint32_t ega_planes_ = 0;
    bool latched_ = false;
    uint32_t latch_ = 0;
};

// The bits of EGA byte `byte` among the pixels first..last of a row.
inline uint8_t bits_in_byte(int first, int last, int byte) {
    const int from = std::max(first, byte * 8), to = std::min(last, byte * 8 + 7);
    if (from > to) return 0;
    return static_cast<uint8_t>((0xFF >> (from & 7)) & (0xFF << (7 - (to & 7))));
}

// The line drawn at first - left .. last + right of each row; then the same line moved one pixel to the
// right if `right`, then one to the left if `left`. On the screen the three are drawn together as one run
// a row; beyond its edges, one after another.
template <bool kCga>
void widened_line(Game& g, SolidRuns<kCga>& runs, int x1, int y1, int x2, int y2, int left, int right) {
    const bool straight = x1 == x2 || y1 == y2;
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    const auto walk = [&](auto run) {
        if (straight) {
            for (int y = top; y <= bottom; ++y) run(x1, x2, y);
        } else {
            walk_line(x1, y1, x2, y2, run);
        }
    };
    if (x1 - left < 0 || x2 + right > 319 || top < 0 || bottom > 199) {
        walk([&](int first, int last, int row) { runs(first, last, row); });
        if (right) walk([&](int first, int last, int row) { runs(first + 1, last + 1, row); });
        if (left) walk([&](int first, int last, int row) { runs(first - 1, last - 1, row); });
        return;
    }
    if (kCga || (left | right) == 0) {
        walk([&](int first, int last, int row) { runs.on_screen(first - left, last + right, row); });
        return;
    }
    // The latches keep what the last line's last write read: its byte at the end of the last row, with
    // what the lines before it wrote there.
    const int shift = left ? -1 : 1;
    const int end_byte = (x2 + shift) >> 3;
    const uint32_t& end_word =
        g.pc.video.ega[Video::kEgaPageBytes + (straight ? bottom : y2) * 40 + end_byte];
    const uint32_t before = end_word;
    int last_first = x1;
    walk([&](int first, int last, int row) {
        last_first = first;
        runs.on_screen(first - left, last + right, row);
    });
    uint8_t earlier = bits_in_byte(last_first, x2, end_byte);
    if (left && right) earlier |= bits_in_byte(last_first + 1, x2 + 1, end_byte);
    runs.read_last(before, earlier);
}

}  // namespace line_runs

// Widened lines one after another (see draw_widened_line), the adapter and the page taken once: the
// controller is left as the last line leaves it.
template <bool kCga>
class WidenedLines {
  public:
    explicit WidenedLines(Game& g) : g_(g), runs_(g) {}
    void draw(int x1, int y1, int x2, int y2, uint16_t colour, int left, int right) {
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        runs_.set_colour(colour);
        line_runs::widened_line<kCga>(g_, runs_, x1, y1, x2, y2, left, right);
    }

  private:
    Game& g_;
    line_runs::SolidRuns<kCga> runs_;
};
