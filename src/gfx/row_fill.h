// Filling pixels of one row of the back buffer, for drawers that have chosen the adapter once: the work of
// every span, run and line, so it is inline.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "game/game.h"
#include "gfx/cga_patterns.h"
#include "gfx/display.h"
#include "gfx/ega_controller.h"

namespace row_fill {

// Fewer than 8 bytes of `word`'s (all its bytes alike) in plain stores, overlapping rather than finished
// byte by byte.
inline void fill_short(uint8_t* to, uint32_t word, int count) {
    if (count >= 4) {
        std::memcpy(to, &word, 4);
        std::memcpy(to + count - 4, &word, 4);
    } else if (count >= 2) {
        std::memcpy(to, &word, 2);
        std::memcpy(to + count - 2, &word, 2);
    } else if (count == 1) {
        to[0] = static_cast<uint8_t>(word);
    }
}

// Any count of bytes of `word` (all its bytes alike) in 8- or 16-byte stores, the last one overlapping:
// the middles of rows are short, where a string store's start-up costs more than the stores.
inline void fill_word(uint8_t* to, uint64_t word, int count) {
    if (count < 8) return fill_short(to, static_cast<uint32_t>(word), count);
    if (count <= 16) {
        std::memcpy(to, &word, 8);
        std::memcpy(to + count - 8, &word, 8);
        return;
    }
    const uint64_t two[2] = {word, word};
    for (int at = 0; at + 16 < count; at += 16) std::memcpy(to + at, two, 16);
    std::memcpy(to + count - 16, two, 16);
}

inline void fill_bytes(uint8_t* to, uint8_t value, int count) {
    fill_word(to, 0x0101010101010101ull * value, count);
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

namespace row_fill {

// The pattern bytes of the colours on even and odd rows, in all eight bytes of a word.
inline constexpr auto kCgaPatternWords = [] {
    std::array<std::array<uint64_t, 16>, 2> words{};
    for (int parity = 0; parity < 2; ++parity) {
        for (uint16_t colour = 0; colour < 16; ++colour)
            words[parity][colour] =
                0x0101010101010101ull * cga_span_pattern(colour, static_cast<int16_t>(parity));
    }
    return words;
}();

// The bits of every plane from a pixel of an EGA address to its right end, and from its left end to a pixel.
inline constexpr auto kEgaFromPixel = [] {
    std::array<uint32_t, 8> masks{};
    for (int pixel = 0; pixel < 8; ++pixel)
        masks[pixel] = ega_word::every_plane(static_cast<uint8_t>(0xFF >> pixel));
    return masks;
}();
inline constexpr auto kEgaToPixel = [] {
    std::array<uint32_t, 8> masks{};
    for (int pixel = 0; pixel < 8; ++pixel)
        masks[pixel] = ega_word::every_plane(static_cast<uint8_t>(0xFF << (7 - pixel)));
    return masks;
}();

// Of eight bytes of the CGA buffer (32 pixels, pixel 0 in the top bits of the first byte), as they lie in
// memory, the bits from pixel p to their end, and from their start to pixel p: a span's masks are then read,
// not worked out, and its windows written without turning their bytes around.
inline constexpr auto kCgaFromPixel = [] {
    std::array<uint64_t, 4> masks{};
    for (int p = 0; p < 4; ++p) masks[p] = __builtin_bswap64(~0ull >> (2 * p));
    return masks;
}();
inline constexpr auto kCgaToPixel = [] {
    std::array<uint64_t, 32> masks{};
    for (int p = 0; p < 32; ++p) masks[p] = __builtin_bswap64(~0ull << (62 - 2 * p));
    return masks;
}();

// The back buffer as drawers that write it directly see it: the CGA array, or the EGA back page's words.
inline uint8_t* cga_back_page(Game& g) {
    return g.gfx.cga_back_buffer.data();
}
inline uint32_t* ega_back_page(Game& g) {
    return g.pc.video.ega.data() + Video::kEgaPageBytes;
}

// Where each row starts in the CGA buffer: the even rows in its first half, the odd in its second.
inline constexpr auto kCgaRowStarts = [] {
    std::array<uint16_t, 200> starts{};
    for (int16_t row = 0; row < 200; ++row)
        starts[static_cast<size_t>(row)] = pixel_address_cga(0, row).offset;
    return starts;
}();

// The rows of the back buffer for a drawer that fills many spans: the row's start (and its colours'
// patterns) found once a row, the EGA controller handed back once, when the filler goes, as the last row's
// fill leaves it.
template <bool kCga>
class RowFiller {
  public:
    explicit RowFiller(Game& g)
        : video_(g.pc.video), cga_page_(cga_back_page(g)), ega_page_(ega_back_page(g)) {}
    ~RowFiller() {
        if (kCga || !filled_) return;
        std::memcpy(video_.gc.latch.data(), &latch_, 4);
        leave_after_set_reset_fill(video_, static_cast<uint8_t>(colour_ & 0x0F));
    }
    RowFiller(const RowFiller&) = delete;
    RowFiller& operator=(const RowFiller&) = delete;

    // Where a row's pixels lie, found once for all the spans drawn on it.
    struct Row {
        uint8_t* cga_line = nullptr;
        const uint64_t* cga_patterns = nullptr;  // the pattern words of its colours
        uint32_t* ega_line = nullptr;
    };
    Row row(int y) const {  // 0..199
        if (kCga) return {cga_page_ + kCgaRowStarts[static_cast<size_t>(y)], kCgaPatternWords[y & 1].data()};
        return {nullptr, nullptr, ega_page_ + y * 40};
    }

    // The pixels first..last (0 <= first <= last <= 319) of the row in `colour`.
    void fill(const Row& row, int first, int last, uint16_t colour) {
        if (kCga) return fill_cga(row.cga_line, first, last, colour < 16 ? row.cga_patterns[colour] : 0);
        colour_ = colour;
        filled_ = true;
        latch_ = fill_ega(row.ega_line, first, last, ega_word::kSetPlanes[colour & 0x0F]);
    }

  private:
    // A span within eight bytes in one masked word; a longer one in a masked word at each end (they may
    // overlap) and plain stores between. A word may reach past the row's end into the buffer's next bytes,
    // which it writes back as they were.
    static void fill_cga(uint8_t* line, int first, int last, uint64_t pattern) {
        static_assert(std::endian::native == std::endian::little);
        uint8_t* const at = line + (first >> 2);
        const int reach = last - (first & ~3);  // the last pixel, counted from the first of `at`'s byte
        const uint64_t from_first = kCgaFromPixel[first & 3];
        if (reach < 32) return write_bytes(at, from_first & kCgaToPixel[reach], pattern);
        const int bytes_after = reach >> 2;
        write_bytes(at, from_first, pattern);
        if (bytes_after > 15) fill_word(at + 8, pattern, bytes_after - 15);
        write_bytes(at + bytes_after - 7, kCgaToPixel[28 + (last & 3)], pattern);
    }
    // The bits `mask` (in memory order) of the eight bytes at `at` from `pattern`, the others kept.
    static void write_bytes(uint8_t* at, uint64_t mask, uint64_t pattern) {
        uint64_t word;
        std::memcpy(&word, at, 8);
        word ^= (word ^ pattern) & mask;
        std::memcpy(at, &word, 8);
    }

    // The edge words read and written under the set/reset colour, the middle written without a read.
    // Returns what the latches then hold: the last edge word as it was read.
    static uint32_t fill_ega(uint32_t* line, int first, int last, uint32_t planes) {
        const int first_byte = first >> 3, last_byte = last >> 3;
        const uint32_t from_first = kEgaFromPixel[first & 7], to_last = kEgaToPixel[last & 7];
        if (first_byte == last_byte) return write_bits(line[first_byte], from_first & to_last, planes);
        write_bits(line[first_byte], from_first, planes);
        fill_planes(line + first_byte + 1, last_byte - first_byte - 1, planes);
        return write_bits(line[last_byte], to_last, planes);
    }
    // The word as it was read, then the colour's planes written under `mask`.
    static uint32_t write_bits(uint32_t& word, uint32_t mask, uint32_t planes) {
        const uint32_t read = word;
        word = read ^ ((read ^ planes) & mask);
        return read;
    }

    Video& video_;
    uint8_t* const cga_page_;
    uint32_t* const ega_page_;
    uint32_t latch_ = 0;
    uint16_t colour_ = 0;
    bool filled_ = false;
};

}  // namespace row_fill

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
          clip_right_(clip_right),
          cga_rows_(g),
          ega_rows_(g) {}
    SpanPainter(const SpanPainter&) = delete;
    SpanPainter& operator=(const SpanPainter&) = delete;

    struct LastSpan {
        uint16_t colour;
        int16_t row, x1, x2;
        uint8_t visible;
    };

    // What draw_span leaves in the registers for the span x1..x2 of `row` in `colour`: its ends put in
    // order and clipped to the window, and whether anything was left.
    static LastSpan clipped(int16_t x1, int16_t x2, int16_t row, uint16_t colour, int16_t clip_left,
                            int16_t clip_right) {
        if (x1 > x2) std::swap(x1, x2);
        uint8_t visible = 1;
        if (x1 <= clip_left) {
            x1 = clip_left;
            if (x2 <= clip_left) visible = 0;
        }
        if (visible && x2 >= clip_right) {
            x2 = clip_right;
            if (x1 >= clip_right) visible = 0;
        }
        return {colour, row, x1, x2, visible};
    }

    // draw_span's clipping and fill for the span x1..x2 of `row` in `colour`.
    void span(int16_t x1, int16_t x2, int16_t row, uint16_t colour) {
        last_ = clipped(x1, x2, row, colour, clip_left_, clip_right_);
        painted_ = true;
        if (last_.visible) fill(last_.x1, last_.x2, row, colour);
    }

    // A row's pixels as fill_span_row draws them: no clip window, whatever lies off the screen left out.
    // Always inline: out of line, the call and the dispatch cost the rects and the horizon more a row
    // than the smaller code saves.
    [[gnu::always_inline]] void fill(int x1, int x2, int row, uint16_t colour) {
        x1 = std::max(x1, 0);
        x2 = std::min(x2, 319);
        if (x1 > x2 || row < 0 || row > 199) return;
        if (plainly_) return fill_plainly(x1, x2, row, colour);
        if (cga_) return cga_rows_.fill(cga_rows_.row(row), x1, x2, colour);
        ega_rows_.fill(ega_rows_.row(row), x1, x2, colour);
    }

    const LastSpan& last() const { return last_; }

    void leave_registers() const {
        if (painted_) leave_registers(g_.gfx.draw, last_);
    }
    static void leave_registers(DrawState& d, const LastSpan& last) {
        d.pen_colour = last.colour;
        d.cursor_y = last.row;
        d.draw_x1 = last.x1;
        d.draw_x2 = last.x2;
        d.span_visible = last.visible;
    }

  private:
    // The reference: a row at a time, the controller handed back after every row. Kept out of the fast
    // path so that it does not crowd its registers.
    [[gnu::noinline]] void fill_plainly(int x1, int x2, int row, uint16_t colour) {
        if (cga_) return fill_cga_row(g_, x1, x2, row, colour);
        fill_ega_row(g_, x1, x2, row, colour);
    }

    Game& g_;
    bool cga_;
    bool plainly_;
    int16_t clip_left_, clip_right_;
    LastSpan last_{};
    bool painted_ = false;
    row_fill::RowFiller<true> cga_rows_;
    row_fill::RowFiller<false> ega_rows_;  // hands the controller back when the painter goes
};
