// The runs of pixels a line is drawn in, for drawers of many lines that choose the adapter once: inline,
// as it is the work of every line.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "game/game.h"
#include "gfx/ega_controller.h"
#include "gfx/row_fill.h"

namespace line_runs {

// The rows of a line that steps at most one pixel aside a row (x1 <= x2, |y2 - y1| > x2 - x1), in the order
// walk_line hands them: `row` is handed each, and `aside` is called after each whose next pixel is one to the
// right.
template <class Row, class Aside>
void walk_steep_rows(int x1, int y1, int x2, int y2, Row row, Aside aside) {
    const int dx = x2 - x1;
    const int dy = std::abs(y2 - y1);
    const int y_step = y2 > y1 ? 1 : -1;
    int e = 2 * dx - dy;
    int y = y1;
    for (int n = 0; n <= dy; ++n, y += y_step) {
        row(y);
        if (e >= 0) {
            aside();
            e += 2 * dx - 2 * dy;
        } else {
            e += 2 * dx;
        }
    }
}

// Its pixels, handed to `pixel` one a row; the last is at x2.
template <class Pixel>
void walk_steep_line(int x1, int y1, int x2, int y2, Pixel pixel) {
    int x = x1;
    walk_steep_rows(
        x1, y1, x2, y2, [&x, &pixel](int y) { pixel(x, y); }, [&x] { ++x; });
}

// The line's pixels from (x1, y1) to (x2, y2), x1 < x2 and y1 != y2, row by row: `run` is handed the first
// and last column of each row's pixels. Both ends are drawn and a tie takes the minor step. The first column
// of the last row (at y2) is returned. Always inlined: called, the walk and its run's state go through the
// stack, which costs a widened EGA line about forty instructions.
template <class Run>
[[gnu::always_inline]] inline int walk_line(int x1, int y1, int x2, int y2, Run run) {
    const int dx = x2 - x1;
    const int dy = std::abs(y2 - y1);
    const int y_step = y2 > y1 ? 1 : -1;
    if (dy <= dx) {     // a run of pixels a row
        if (dy == 1) {  // two rows, split in the middle: the commonest sloped line of the pictures
            const int split = x1 + (dx - 1) / 2;
            run(x1, split, y1);
            run(split + 1, x2, y2);
            return split + 1;
        }
        // Each row's run is found whole rather than pixel by pixel. A step right adds 2 dy to the error,
        // a step down takes 2 dx from it, and a row ends at its first pixel whose error is not negative:
        // after the first row, every run is dx / dy pixels or one more. `e` is the error at the end of
        // the row's run.
        const int whole = dx / dy, rest = dx % dy;
        int beyond_first = (whole - (rest == 0 ? 1 : 0)) / 2;  // the first row's pixels after its first
        int e = 2 * dy - dx + beyond_first * 2 * dy;
        int y = y1;
        for (int x = x1;; y += y_step) {
            if (x + beyond_first >= x2) {
                run(x, x2, y);
                return x;
            }
            run(x, x + beyond_first, y);
            x += beyond_first + 1;
            beyond_first = whole - 1;
            e += (beyond_first + 1) * 2 * dy - 2 * dx;
            if (e < 0) {
                ++beyond_first;
                e += 2 * dy;
            }
        }
    }
    walk_steep_line(x1, y1, x2, y2, [&run](int x, int y) { run(x, x, y); });
    return x2;
}

namespace cga_window {

// Of eight bytes of the CGA page as they lie in memory, the bits from pixel p to their end, and from their
// start to pixel p: the row fills' masks.
inline constexpr const auto& kFrom = row_fill::kCgaFromPixel;
inline constexpr const auto& kTo = row_fill::kCgaToPixel;
// The bits of 1 to 3 pixels from pixel p of the first byte: a line's row widened.
inline constexpr auto kNarrow = [] {
    std::array<std::array<uint64_t, 4>, 3> masks{};
    for (int pixels = 1; pixels <= 3; ++pixels) {
        for (int p = 0; p < 4; ++p) masks[pixels - 1][p] = kFrom[p] & kTo[p + pixels - 1];
    }
    return masks;
}();

}  // namespace cga_window

// Runs of a solid colour on the CGA page, small enough to stay in registers while a line is walked.
struct CgaRuns {
    uint8_t* page;
    uint64_t bytes;  // the colour in every pixel of eight bytes

    // Pixels first..last (first <= last) of a row on the screen, in windows of eight bytes (32 pixels) from
    // the run's first byte.
    void operator()(int first, int last, int row) const {
        uint8_t* at = page + row_fill::kCgaRowStarts[static_cast<unsigned>(row)] + (first >> 2);
        int from = first & 3, to = last - (first & ~3);
        for (; to >= 32; at += 8, to -= 32, from = 0) in_eight_bytes(at, cga_window::kFrom[from]);
        in_eight_bytes(at, cga_window::kFrom[from] & cga_window::kTo[to]);
    }

    // The longest run that always lies within the window from its first byte.
    static constexpr int kShortRun = 29;
    // Such a run: one window.
    void short_run(int first, int last, int row) const {
        in_column(column_of(first), cga_window::kFrom[first & 3] & cga_window::kTo[last - (first & ~3)], row);
    }
    // The masks of 1 to 3 pixels (`pixels`) by the first pixel's place in its byte.
    static const uint64_t* narrow_masks(int pixels) { return cga_window::kNarrow[pixels - 1].data(); }
    // A column of the page: the bytes of pixel `first` (first >= 0) and its place in its byte.
    static constexpr int kPixelsPerAddress = 4;
    uint8_t* column_of(int first) const { return page + (first >> 2); }
    // The bits `mask` of the window from `column`'s byte in `row`.
    void in_column(uint8_t* column, uint64_t mask, int row) const {
        in_eight_bytes(column + row_fill::kCgaRowStarts[static_cast<unsigned>(row)], mask);
    }

  private:
    // The bits `mask` of the eight bytes at `at` written with one load and one store: the bytes around the
    // run are stored back as they were. Eight bytes from any byte of a row stay within the page (the last
    // row of each half is followed by at least 192 spare bytes).
    void in_eight_bytes(uint8_t* at, uint64_t mask) const {
        static_assert(kCgaBackBufferBytes - 8192 - 100 * 80 >= 7);
        uint64_t old;
        std::memcpy(&old, at, 8);
        const uint64_t now = (old & ~mask) | (bytes & mask);
        std::memcpy(at, &now, 8);
    }
};

namespace ega_window {

// Two words of the EGA page (16 pixels, the planes of each address in one word) as one 64-bit word, and
// back: the first word at the lower address.
constexpr uint64_t pair(uint32_t first, uint32_t second) {
    return std::endian::native == std::endian::little ? first | uint64_t{second} << 32
                                                      : uint64_t{first} << 32 | second;
}
constexpr uint32_t word_of(uint64_t pair, int which) {
    const int shift = (std::endian::native == std::endian::little) == (which == 0) ? 0 : 32;
    return static_cast<uint32_t>(pair >> shift);
}

// Of two words, the bits of every plane from pixel p to their end, and from their start to pixel p: the
// one word's masks of the row fills, paired.
inline constexpr auto kFrom = [] {
    std::array<uint64_t, 8> masks{};
    for (int p = 0; p < 8; ++p) masks[p] = pair(row_fill::kEgaFromPixel[p], ~0u);
    return masks;
}();
inline constexpr auto kTo = [] {
    std::array<uint64_t, 16> masks{};
    for (int p = 0; p < 16; ++p)
        masks[p] = p < 8 ? pair(row_fill::kEgaToPixel[p], 0) : pair(~0u, row_fill::kEgaToPixel[p - 8]);
    return masks;
}();
// The bits of 1 to 3 pixels from pixel p of the first word: a line's row widened.
inline constexpr auto kNarrow = [] {
    std::array<std::array<uint64_t, 8>, 3> masks{};
    for (int pixels = 1; pixels <= 3; ++pixels) {
        for (int p = 0; p < 8; ++p) masks[pixels - 1][p] = kFrom[p] & kTo[p + pixels - 1];
    }
    return masks;
}();

}  // namespace ega_window

// Runs of a set/reset colour on the EGA page, small enough to stay in registers while a line is walked.
struct EgaRuns {
    uint32_t* page;
    uint64_t planes;  // the colour's planes in two words

    // Pixels first..last (first <= last) of a row on the screen, in windows of two words (16 pixels) from
    // the run's first word; what the latches then hold: the run's last word as it was read (the words in
    // the middle of a run are written without a read). Two words from any word of a row stay within the
    // planes.
    uint32_t operator()(int first, int last, int row) const {
        uint32_t* at = page + row * 40 + (first >> 3);
        int from = first & 7, to = last - (first & ~7);
        for (; to >= 16; at += 2, to -= 16, from = 0) in_two_words(at, ega_window::kFrom[from]);
        return ega_window::word_of(in_two_words(at, ega_window::kFrom[from] & ega_window::kTo[to]), to >> 3);
    }

    // The longest run that always lies within the window from its first word.
    static constexpr int kShortRun = 9;
    // Such a run: one window.
    void short_run(int first, int last, int row) const {
        in_column(column_of(first), ega_window::kFrom[first & 7] & ega_window::kTo[last - (first & ~7)], row);
    }
    // The masks of 1 to 3 pixels (`pixels`) by the first pixel's place in its byte.
    static const uint64_t* narrow_masks(int pixels) { return ega_window::kNarrow[pixels - 1].data(); }
    // A column of the page: the words of pixel `first` (first >= 0) and its place in its word.
    static constexpr int kPixelsPerAddress = 8;
    uint32_t* column_of(int first) const { return page + (first >> 3); }
    // The bits `mask` of the window from `column`'s word in `row`.
    void in_column(uint32_t* column, uint64_t mask, int row) const { in_two_words(column + row * 40, mask); }

  private:
    // The bits `mask` of the two words at `at` in the colour; the words as they were.
    uint64_t in_two_words(uint32_t* at, uint64_t mask) const {
        static_assert(Video::kEgaPageBytes + 200 * 40 + 1 <= Video::kPlaneBytes);
        uint64_t old;
        std::memcpy(&old, at, 8);
        const uint64_t now = (old & ~mask) | (planes & mask);
        std::memcpy(at, &now, 8);
        return old;
    }
};

// The bits of EGA byte `byte` among the pixels first..last of a row.
inline uint8_t bits_in_byte(int first, int last, int byte) {
    const int from = std::max(first, byte * 8), to = std::min(last, byte * 8 + 7);
    if (from > to) return 0;
    return static_cast<uint8_t>((0xFF >> (from & 7)) & (0xFF << (7 - (to & 7))));
}

// Of a widened line (left | right set), the byte its last line's last write reads, at the end of the last
// row (the latches then hold it), and the bits of it the lines before wrote in the colour: the last row
// begins at `last_first`.
inline int last_read_byte(int x2, int left) {
    return (x2 + (left ? -1 : 1)) >> 3;
}
inline uint8_t written_before_last_read(int last_first, int x2, int left, int right, int end_byte) {
    // With both widenings the line and the one to its right come first: together, one run a pixel longer.
    return bits_in_byte(last_first, x2 + (left & right), end_byte);
}

// What a widened line's last read leaves in the latches, kept until the lines are done: of a drawer's lines
// only the last one's latches last.
struct WidenedRead {
    uint32_t before;  // the word the last write reads, as it was before the line
    uint32_t planes;  // the line's colour
    int last_first, x2, left, right;

    uint32_t latches() const {
        const uint32_t mask = ega_word::every_plane(
            written_before_last_read(last_first, x2, left, right, last_read_byte(x2, left)));
        return (before & ~mask) | (planes & mask);
    }
};

// One row's pixels first..last in a solid colour (CGA 0..3), whatever of them lies on the screen.
template <bool kCga>
class SolidRuns {
  public:
    explicit SolidRuns(Game& g)
        : video_(g.pc.video), cga_page_(row_fill::cga_back_page(g)), ega_page_(row_fill::ega_back_page(g)) {}
    SolidRuns(Game& g, uint16_t colour) : SolidRuns(g) { set_colour(colour); }
    // The controller as the last line's set/reset fill leaves it; the latches hold the last edge byte read
    // (the middles of the runs are written without a read).
    ~SolidRuns() {
        if (kCga) return;
        if (read_ != Read::kNone) {
            const uint32_t latches = read_ == Read::kWidened ? widened_.latches() : latch_;
            std::memcpy(video_.gc.latch.data(), &latches, 4);
        }
        if (coloured_) leave_after_set_reset_fill(video_, static_cast<uint8_t>(colour_));
    }
    void set_colour(uint16_t colour) {
        colour_ = colour;
        coloured_ = true;
        if constexpr (kCga) {
            cga_bytes_ = 0x5555555555555555ull * (colour & 3);
        } else {
            ega_planes_ = ega_word::kSetPlanes[colour & 0x0F];
        }
    }
    SolidRuns(const SolidRuns&) = delete;
    SolidRuns& operator=(const SolidRuns&) = delete;

    void operator()(int first, int last, int row) {
        first = std::max(first, 0);
        last = std::min(last, 319);
        if (first > last || row < 0 || row > 199) return;
        on_screen(first, last, row);
    }

    // A run known to lie on the screen (first <= last).
    void on_screen(int first, int last, int row) {
        if constexpr (kCga) {
            cga_runs()(first, last, row);
            return;
        }
        latch(ega_runs()(first, last, row));
    }

    // The latches as they are read last.
    void latch(uint32_t read) {
        read_ = Read::kLatch;
        latch_ = read;
    }

    // The latches as a widened line's last write reads them (see WidenedRead), worked out when they are left.
    void read_last(uint32_t before, int last_first, int x2, int left, int right) {
        read_ = Read::kWidened;
        widened_ = {before, ega_planes_, last_first, x2, left, right};
    }

    CgaRuns cga_runs() const { return {cga_page_, cga_bytes_}; }
    EgaRuns ega_runs() const { return {ega_page_, ega_window::pair(ega_planes_, ega_planes_)}; }

  private:
    Video& video_;
    uint8_t* cga_page_;
    uint32_t* ega_page_;
    uint16_t colour_ = 0;
    bool coloured_ = false;
    uint64_t cga_bytes_ = 0;
    uint32_t ega_planes_ = 0;
    enum class Read : uint8_t { kNone, kLatch, kWidened };
    Read read_ = Read::kNone;
    uint32_t latch_ = 0;
    WidenedRead widened_{};
};

// A row's line x1..x2 (x1 <= x2) widened, wholly on the screen, as one run: the latches as the three lines
// leave them.
template <bool kCga>
void widened_row_on_screen(SolidRuns<kCga>& runs, int x1, int x2, int row, int left, int right) {
    if (kCga || (left | right) == 0) return runs.on_screen(x1 - left, x2 + right, row);
    const EgaRuns ega = runs.ega_runs();
    const int end_byte = last_read_byte(x2, left);
    const uint32_t before = ega.page[row * 40 + end_byte];
    ega(x1 - left, x2 + right, row);
    runs.read_last(before, x1, x2, left, right);
}

// The line's rows handed to `run` (see walk_line): a vertical or horizontal line as its rows.
template <class Run>
void walk_rows(int x1, int y1, int x2, int y2, Run run) {
    if (x1 == x2 || y1 == y2) {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) run(x1, x2, y);
    } else {
        walk_line(x1, y1, x2, y2, run);
    }
}

// A widened row's bits of `rows` rows from `top` down, at `first`: the same in every row.
template <class Runs>
void vertical_rows(const Runs runs, int first, const uint64_t* narrow, int top, int rows) {
    const auto column = runs.column_of(first);
    const uint64_t mask = narrow[first % Runs::kPixelsPerAddress];
    for (; rows > 0; --rows, ++top) runs.in_column(column, mask, top);
}

// A line of one pixel a row (x1 < x2, |y2 - y1| > x2 - x1), each row's pixel widened from x - left by the
// table `narrow`: the column and the pixel's place in it are moved along as the line steps right rather
// than found again every row.
template <class Runs>
void steep_rows(const Runs runs, int x1, int y1, int x2, int y2, int left, const uint64_t* narrow) {
    const int first = x1 - left;
    auto column = runs.column_of(first);
    int place = first % Runs::kPixelsPerAddress;
    walk_steep_rows(
        x1, y1, x2, y2,
        [runs, &column, &place, narrow](int row) { runs.in_column(column, narrow[place], row); },
        [&column, &place] {
            if (++place == Runs::kPixelsPerAddress) {
                place = 0;
                ++column;
            }
        });
}

// The line's rows (x1 <= x2), wholly on the screen, each drawn at first - left .. last + right on the page
// of `runs` (CgaRuns or EgaRuns; left, right 0 or 1); the first pixel of its last row (before the widening).
// A row of a vertical line or of one of one pixel a row takes its bits from a table; those of a vertical line
// are the same in every row. A line whose rows' runs are all short writes each in one window.
template <class Runs>
int widened_rows(const Runs runs, int x1, int y1, int x2, int y2, int left, int right) {
    // The commonest first: lines of a run a row. The runs are copied into the walks, to stay in registers.
    const int dx = x2 - x1, dy = std::abs(y2 - y1);
    if (dy <= dx) {
        if (dy == 0) {
            runs(x1 - left, x2 + right, y1);
            return x1;
        }
        // The longest run of a row is dx / dy + 1 pixels.
        if (dx < (Runs::kShortRun - 3) * dy) {
            const int extra = left + right;
            return left +
                   walk_line(x1 - left, y1, x2 - left, y2, [runs, extra](int first, int last, int row) {
                       runs.short_run(first, last + extra, row);
                   });
        }
        return walk_line(x1, y1, x2, y2, [runs, left, right](int first, int last, int row) {
            runs(first - left, last + right, row);
        });
    }
    const uint64_t* const narrow = Runs::narrow_masks(1 + left + right);
    if (dx == 0) {
        vertical_rows(runs, x1 - left, narrow, std::min(y1, y2), dy + 1);
        return x1;
    }
    steep_rows(runs, x1, y1, x2, y2, left, narrow);
    return x2;
}

// The line drawn at first - left .. last + right of each row, wholly on the screen (x1 <= x2): as one run a
// row, the same pixels as the line, then the same line moved one pixel to the right if `right`, then one to
// the left if `left`. On EGA the word that the last write reads is read before any row is written: a line's
// rows are distinct.
template <bool kCga>
void widened_on_screen(SolidRuns<kCga>& runs, int x1, int y1, int x2, int y2, int left, int right) {
    if constexpr (kCga) {
        widened_rows(runs.cga_runs(), x1, y1, x2, y2, left, right);
    } else {
        const EgaRuns ega = runs.ega_runs();
        const bool widened = (left | right) != 0;
        const int end_byte = widened ? last_read_byte(x2, left) : x2 >> 3;
        const int end_row = x1 == x2 || y1 == y2 ? std::max(y1, y2) : y2;
        const uint32_t before = ega.page[end_row * 40 + end_byte];
        const int last_first = widened_rows(ega, x1, y1, x2, y2, left, right);
        if (!widened) return runs.latch(before);
        runs.read_last(before, last_first, x2, left, right);
    }
}

// The same for any line (x1 <= x2): beyond the screen's edges the three lines are drawn one after another.
template <bool kCga>
void widened_line(SolidRuns<kCga>& runs, int x1, int y1, int x2, int y2, int left, int right) {
    if (x1 - left >= 0 && x2 + right <= 319 && std::min(y1, y2) >= 0 && std::max(y1, y2) <= 199) {
        widened_on_screen(runs, x1, y1, x2, y2, left, right);
        return;
    }
    const auto walk = [&](int shift) {
        walk_rows(x1, y1, x2, y2,
                  [&](int first, int last, int row) { runs(first + shift, last + shift, row); });
    };
    walk(0);
    if (right) walk(1);
    if (left) walk(-1);
}

}  // namespace line_runs

// Widened lines one after another (see draw_widened_line), the adapter and the page taken once: the
// controller is left as the last line leaves it.
template <bool kCga>
class WidenedLines {
  public:
    explicit WidenedLines(Game& g) : runs_(g) {}
    void draw(int x1, int y1, int x2, int y2, uint16_t colour, int left, int right) {
        order(x1, y1, x2, y2);
        runs_.set_colour(colour);
        line_runs::widened_line<kCga>(runs_, x1, y1, x2, y2, left, right);
    }
    // A line known to lie on the screen with its widening.
    void draw_on_screen(int x1, int y1, int x2, int y2, uint16_t colour, int left, int right) {
        order(x1, y1, x2, y2);
        runs_.set_colour(colour);
        if (y1 == y2) {  // the commonest line, drawn here
            line_runs::widened_row_on_screen<kCga>(runs_, x1, x2, y1, left, right);
        } else {
            line_runs::widened_on_screen<kCga>(runs_, x1, y1, x2, y2, left, right);
        }
    }

  private:
    static void order(int& x1, int& y1, int& x2, int& y2) {  // left to right
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
    }

    line_runs::SolidRuns<kCga> runs_;
};
