// Filling pixels of one row of the back buffer, for drawers that have chosen the adapter once: the work of
// every span, run and line, so it is inline.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "game/game.h"
#include "gfx/cga_patterns.h"
#include "gfx/display.h"
#include "gfx/ega_controller.h"

namespace row_fill {

// Fewer than 8 bytes in plain stores, overlapping rather than finished byte by byte.
inline void fill_short(uint8_t* to, uint8_t value, int count) {
    const uint32_t word = 0x01010101u * value;
    if (count >= 4) {
        std::memcpy(to, &word, 4);
        std::memcpy(to + count - 4, &word, 4);
    } else if (count >= 2) {
        std::memcpy(to, &word, 2);
        std::memcpy(to + count - 2, &word, 2);
    } else if (count == 1) {
        to[0] = value;
    }
}

// Any count of bytes in 8- or 16-byte stores, the last one overlapping: the middles of rows are short,
// where a string store's start-up costs more than the stores.
inline void fill_bytes(uint8_t* to, uint8_t value, int count) {
    if (count < 8) return fill_short(to, value, count);
    const uint64_t word = 0x0101010101010101ull * value;
    if (count <= 16) {
        std::memcpy(to, &word, 8);
        std::memcpy(to + count - 8, &word, 8);
        return;
    }
    const uint64_t two[2] = {word, word};
    for (int at = 0; at + 16 < count; at += 16) std::memcpy(to + at, two, 16);
    std::memcpy(to + count - 16, two, 16);
}

}  // namespace row_fill

// The pixels x_first..x_last (0 <= x_first <= x_last <= 319) of `row` (0..199) in `colour`: the colour's
// pattern byte for the row, under masks at the two ends.
inline void fill_cga_row(Game& g, int x_first, int x_last, int row, uint16_t colour) {
    const uint8_t pattern = cga_span_pattern(colour, static_cast<int16_t>(row));
    uint8_t* line = g.gfx.cga_back_buffer.data() + pixel_address_cga(0, static_cast<int16_t>(row)).offset;
    const int first_byte = x_first >> 2;
    const int last_byte = x_last >> 2;
    auto mask = static_cast<uint8_t>(0xFF >> ((x_first & 3) * 2));
    const auto right_mask = static_cast<uint8_t>(0xFF << ((3 - (x_last & 3)) * 2));
    if (first_byte == last_byte) mask &= right_mask;
    line[first_byte] = static_cast<uint8_t>((line[first_byte] & ~mask) | (pattern & mask));
    if (first_byte == last_byte) return;
    row_fill::fill_bytes(line + first_byte + 1, pattern, last_byte - first_byte - 1);
    line[last_byte] = static_cast<uint8_t>((line[last_byte] & ~right_mask) | (pattern & right_mask));
}

// The same on EGA: set/reset supplies the colour to all four planes; the bit mask keeps the pixels outside
// the span. Returns what the latches then hold: the last edge word as it was read.
inline uint32_t fill_ega_pixels(Video& video, int x_first, int x_last, int row, uint16_t colour) {
    const uint32_t planes = ega_word::kSetPlanes[colour & 0x0F];
    uint32_t* line = video.ega.data() + pixel_address_ega(0, static_cast<int16_t>(row)).offset;
    const int first_byte = x_first >> 3;
    const int last_byte = x_last >> 3;
    auto mask = static_cast<uint8_t>(0xFF >> (x_first & 7));
    const auto right_mask = static_cast<uint8_t>(0xFF << (7 - (x_last & 7)));
    if (first_byte == last_byte) mask &= right_mask;
    uint32_t latch = line[first_byte];
    line[first_byte] = (latch & ~ega_word::every_plane(mask)) | (planes & ega_word::every_plane(mask));
    if (first_byte != last_byte) {
        fill_planes(line + first_byte + 1, last_byte - first_byte - 1, planes);
        latch = line[last_byte];
        line[last_byte] =
            (latch & ~ega_word::every_plane(right_mask)) | (planes & ega_word::every_plane(right_mask));
    }
    return latch;
}

// The same, the controller left as that programming leaves it.
inline void fill_ega_row(Game& g, int x_first, int x_last, int row, uint16_t colour) {
    const uint32_t latch = fill_ega_pixels(g.pc.video, x_first, x_last, row, colour);
    std::memcpy(g.pc.video.gc.latch.data(), &latch, 4);
    leave_after_set_reset_fill(g.pc.video, static_cast<uint8_t>(colour & 0x0F));
}

// Clipped spans for a drawer that draws many: the adapter and the clip window are taken once, the EGA
// controller is handed back when the painter goes, and what each span leaves in the drawing registers (its
// colour and row, its ends as clipped, whether anything was left) is kept here until the drawer hands it back
// with leave_registers, as if every span had been drawn with draw_span.
class SpanPainter {
  public:
    SpanPainter(Game& g, int16_t clip_left, int16_t clip_right)
        : g_(g),
          cga_(is_cga(g)),
          plainly_(g.view.draw_plainly != 0),
          clip_left_(clip_left),
          clip_right_(clip_right) {}
    // The controller as the last row's fill leaves it, handed back once.
    ~SpanPainter() {
        if (!ega_filled_) return;
        std::memcpy(g_.pc.video.gc.latch.data(), &latch_, 4);
        leave_after_set_reset_fill(g_.pc.video, static_cast<uint8_t>(ega_colour_ & 0x0F));
    }
    SpanPainter(const SpanPainter&) = delete;
    SpanPainter& operator=(const SpanPainter&) = delete;

    // draw_span's clipping and fill for the span x1..x2 of `row` in `colour`.
    void span(int16_t x1, int16_t x2, int16_t row, uint16_t colour) {
        if (x1 > x2) std::swap(x1, x2);
        uint8_t visible = 1;
        if (x1 <= clip_left_) {
            x1 = clip_left_;
            if (x2 <= clip_left_) visible = 0;
        }
        if (visible && x2 >= clip_right_) {
            x2 = clip_right_;
            if (x1 >= clip_right_) visible = 0;
        }
        last_ = {colour, row, x1, x2, visible};
        painted_ = true;
        if (visible) fill(x1, x2, row, colour);
    }

    // A row's pixels as fill_span_row draws them: no clip window, whatever lies off the screen left out.
    void fill(int x1, int x2, int row, uint16_t colour) {
        x1 = std::max(x1, 0);
        x2 = std::min(x2, 319);
        if (x1 > x2 || row < 0 || row > 199) return;
        if (cga_) {
            fill_cga_row(g_, x1, x2, row, colour);
        } else if (plainly_) {  // the reference: the controller handed back after every row
            fill_ega_row(g_, x1, x2, row, colour);
        } else {
            latch_ = fill_ega_pixels(g_.pc.video, x1, x2, row, colour);
            ega_colour_ = colour;
            ega_filled_ = true;
        }
    }

    struct LastSpan {
        uint16_t colour;
        int16_t row, x1, x2;
        uint8_t visible;
    };
    const LastSpan& last() const { return last_; }

    void leave_registers() const {
        if (!painted_) return;
        DrawState& d = g_.gfx.draw;
        d.pen_colour = last_.colour;
        d.cursor_y = last_.row;
        d.draw_x1 = last_.x1;
        d.draw_x2 = last_.x2;
        d.span_visible = last_.visible;
    }

  private:
    Game& g_;
    bool cga_;
    bool plainly_;
    int16_t clip_left_, clip_right_;
    LastSpan last_{};
    bool painted_ = false;
    bool ega_filled_ = false;
    uint16_t ega_colour_ = 0;
    uint32_t latch_ = 0;
};
