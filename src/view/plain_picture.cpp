#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "game/game.h"
#include "gfx/display.h"
#include "gfx/row_fill.h"
#include "math/wrap.h"
#include "view/object_pictures.h"
#include "view/picture_reader.h"

namespace {

// A picture at distance d (< kVanishingDistance) about (sx, sy): its offsets scaled by k = 1024 - d, and
// every row_step-th row left out, the more often the farther the picture.
struct Scaling {
    Scaling(int16_t centre_x, int16_t centre_y, uint16_t d)
        : sx(centre_x),
          sy(centre_y),
          k(kVanishingDistance - d),
          row_step(static_cast<uint16_t>(kVanishingDistance / (d == 0 ? 1 : d) + 2)) {}
    int16_t x(int8_t offset) const { return add_s16(sx, scaled_offset(offset, k)); }
    int16_t y(int8_t row) const { return add_s16(sy, scaled_offset(row, k)); }
    // The same where the picture is known to lie on the screen, so that nothing wraps.
    int x_on_screen(int8_t offset) const { return sx + ((offset * k) >> 10); }
    int scaled(int offset) const { return scaled_offset(offset, k); }

    int16_t sx, sy;
    int32_t k;
    uint16_t row_step;
};

uint16_t span_colour(bool cga, uint8_t control) {
    return cga ? (control & 0x70) >> 4 : control & 0x0F;
}

// The reference: span by span, each clipped and its registers kept as draw_span would.
void draw_span_by_span(Game& g, PictureReader& in, int8_t row, const Scaling& s, int16_t clip_left,
                       int16_t clip_right) {
    uint16_t rows_counted = 0;
    const bool cga = is_cga(g);
    SpanPainter painter(g, clip_left, clip_right);
    const int16_t top = g.view.view_top, bottom = g.view.view_bottom;
    int16_t y = s.y(row);
    for (;;) {
        uint8_t control = 0;
        int8_t x1 = 0, x2 = 0;
        in.next_record(control, x1, x2);
        if (control == kPictureEnd) break;
        if (control & kNewRow) {
            row = add_s8(row, 1);
            if (++rows_counted == s.row_step) {
                rows_counted = 0;
                do {  // the next row takes the dropped one's place
                    in.next_record(control, x1, x2);
                } while (!(control & kNewRow));
                if (control == kPictureEnd) break;
            }
            y = s.y(row);
        }
        if (y < top) continue;
        if (y > bottom) break;
        painter.span(s.x(x1), s.x(x2), y, span_colour(cga, control));
    }
    painter.leave_registers();
}

// Which spans the clip window leaves pixels of, and which: a span that reaches into the window's inside
// fills from its ends, or the window's edges, or the screen's, whichever lie farther in.
struct SpanWindow {
    SpanWindow(int16_t left, int16_t right)
        : clip_left(left),
          clip_right(right),
          first(std::max<int>(left, 0)),
          last(std::min<int>(right, 319)),
          latest_start(std::min(right - 1, 319)),
          earliest_end(std::max(left + 1, 0)),
          open(left < right && first <= last) {}
    bool reached_by(int x1, int x2) const { return x1 <= latest_start && x2 >= earliest_end; }

    int16_t clip_left, clip_right;
    int first, last;
    int latest_start, earliest_end;
    bool open;
};

// The rows of the view, and those painted on: within the view and on the screen, and none if the window has
// no inside.
struct RowsPainted {
    RowsPainted(const ViewState& v, const SpanWindow& window)
        : view_top(v.view_top),
          view_bottom(v.view_bottom),
          top(std::max<int>(v.view_top, 0)),
          bottom(window.open ? std::min<int>(v.view_bottom, 199) : -1) {}
    int view_top, view_bottom;
    int top, bottom;
};

// How far a picture's records reach, in picture units: the least and most of their ends, and of the rows they
// are drawn on. Scaling keeps their order, so the scaled picture lies within the same ends scaled.
struct Reach {
    int x_least = 0, x_most = 0, row_least = 0, row_most = 0;
};

// A span record as the drawing loop wants it: its ends in order, its colour on the adapter, and whether it
// is the first of a row or the end mark.
struct Span {
    int8_t least, most;
    uint8_t colour;
    uint8_t mark;
};
// Marks: the first span of the next row (the end mark counts as one), or of the anchor's own row.
constexpr uint8_t kStartsRow = 1, kEnds = 3, kAnchorRow = 4;

// A picture's records read once, up to the end mark (the last span), with their reach. Bytes of more records
// than fit are not whole, and are drawn span by span instead (the largest picture drawn in flight has 266).
template <bool kCga>
struct ReadPicture {
    static constexpr size_t kMostSpans = 511;
    bool whole = false;
    Reach reach;
    std::array<Span, kMostSpans + 1> spans;
};

template <bool kCga>
void read_picture(PictureReader in, int8_t row, ReadPicture<kCga>& picture) {
    Reach reach{0, 0, row, row};
    uint8_t continuing = kAnchorRow;  // the mark of a span that starts no row: the first's is the anchor's
    for (Span& span : picture.spans) {
        uint8_t control = 0;
        int8_t x1 = 0, x2 = 0;
        in.next_record(control, x1, x2);
        if (control == kPictureEnd) {
            span = {0, 0, 0, kEnds};
            picture.whole = true;
            picture.reach = reach;
            return;
        }
        if (control & kNewRow) row = add_s8(row, 1);
        reach = {std::min<int>({reach.x_least, x1, x2}), std::max<int>({reach.x_most, x1, x2}),
                 std::min<int>(reach.row_least, row), std::max<int>(reach.row_most, row)};
        span = {std::min(x1, x2), std::max(x1, x2), static_cast<uint8_t>(span_colour(kCga, control)),
                control & kNewRow ? kStartsRow : continuing};
        continuing = 0;
    }
    picture.whole = false;
}

// The same for a picture of the built-in banks, whose bytes never change, remembered; another's read anew.
template <bool kCga>
const ReadPicture<kCga>& read_picture(PictureReader in, int8_t row, bool built_in) {
    if (built_in) {
        return remembered_for<ReadPicture<kCga>, 32>(in.bytes(), [&] {
            ReadPicture<kCga> picture;
            read_picture(in, row, picture);
            return picture;
        });
    }
    thread_local ReadPicture<kCga> picture;
    read_picture(in, row, picture);
    return picture;
}

// The registers the last span painted leaves: the last span of the row whose first span is `row_at`.
void leave_last_span_registers(Game& g, const Span* row_at, int16_t y, const Scaling& s, int16_t clip_left,
                               int16_t clip_right) {
    while (!(row_at[1].mark & kStartsRow)) ++row_at;
    SpanPainter::leave_registers(g.gfx.draw, SpanPainter::clipped(s.x(row_at->least), s.x(row_at->most), y,
                                                                  row_at->colour, clip_left, clip_right));
}

// The first span of the next row after the one `at` is in (or the end mark).
const Span* next_row(const Span* at) {
    do ++at;
    while (!(at->mark & kStartsRow));
    return at;
}

// What of a picture must be tested against the window and the rows painted on, as its reach tells.
enum class Tested {
    kNothing,       // every span lies within the window's inside and the rows painted on
    kRows,          // every span lies within the window's inside, but not every row on the rows painted on
    kRowsAndSpans,  // any span may reach past the window
    kNothingDrawn,  // no span reaches into the window: only the rows are walked, for the registers
};

// The same pixels and registers in one pass over the spans: a row off the window or the screen is skipped
// whole, a row's start is found once, and the registers are worked out once, for the last span. One loop
// rather than a loop of rows around a loop of spans, since most rows hold one or two spans: the values kept
// across rows then stay in registers instead of being saved around every row.
template <bool kCga, Tested kTested>
void draw_row_by_row(Game& g, const Span* at, int8_t row, const Scaling& s, const SpanWindow& window,
                     const RowsPainted& painted) {
    constexpr bool kRowsTested = kTested != Tested::kNothing;
    constexpr bool kSpansOnWindow = kTested == Tested::kNothing || kTested == Tested::kRows;
    row_fill::RowFiller<kCga> rows(g);
    const int top = painted.view_top, bottom = painted.view_bottom;
    const int paint_top = painted.top, paint_bottom = painted.bottom;
    uint16_t rows_counted = 0;
    int16_t y = s.y(row);
    const Span* last_row_at = nullptr;  // the first span of the last row painted, and its place
    int16_t last_row_y = 0;
    typename row_fill::RowFiller<kCga>::Row on{};
    for (;;) {
        Span span = *at;
        if (span.mark) {  // a row starts here, or the picture ends
            if (span.mark == kEnds) break;
            if (span.mark & kStartsRow) {
                row = add_s8(row, 1);
                if (++rows_counted == s.row_step) {
                    rows_counted = 0;
                    at = next_row(at);  // the next row takes the dropped one's place
                    span = *at;
                    if (span.mark == kEnds) break;
                }
                y = s.y(row);
            }
            if (kRowsTested && y > bottom) break;
            if (!kRowsTested || y >= top) {
                last_row_at = at;
                last_row_y = y;
            }
            if (kTested == Tested::kNothingDrawn || (kRowsTested && (y < paint_top || y > paint_bottom))) {
                at = next_row(at);
                continue;
            }
            on = rows.row(y);
        }
        // The colours read are below 16: saying so spares the CGA fill its test.
        const uint16_t colour = span.colour & 0x0F;
        if constexpr (kSpansOnWindow) {
            rows.fill(on, s.x_on_screen(span.least), s.x_on_screen(span.most), colour);
        } else {
            int left = s.x(span.least), right = s.x(span.most);
            if (left > right) std::swap(left, right);  // where an end wrapped
            if (window.reached_by(left, right))
                rows.fill(on, std::max(left, window.first), std::min(right, window.last), colour);
        }
        ++at;
    }
    if (last_row_at)
        leave_last_span_registers(g, last_row_at, last_row_y, s, window.clip_left, window.clip_right);
}

// Which of the above a picture needs: its reach scaled, in pixels, without wrapping.
Tested tested(const Reach& reach, const Scaling& s, const SpanWindow& window, const RowsPainted& painted) {
    const int left = s.sx + s.scaled(reach.x_least), right = s.sx + s.scaled(reach.x_most);
    const bool wraps = left < INT16_MIN || right > INT16_MAX;  // then an end may land anywhere
    if (!window.open || (!wraps && (right < window.earliest_end || left > window.latest_start)))
        return Tested::kNothingDrawn;
    if (left < window.earliest_end || right > window.latest_start) return Tested::kRowsAndSpans;
    const bool rows_inside =
        s.sy + s.scaled(reach.row_least) >= painted.top && s.sy + s.scaled(reach.row_most) <= painted.bottom;
    return rows_inside ? Tested::kNothing : Tested::kRows;
}

template <bool kCga>
void draw_row_by_row(Game& g, PictureReader in, bool built_in, int8_t row, const Scaling& s,
                     int16_t clip_left, int16_t clip_right) {
    const ReadPicture<kCga>& picture = read_picture<kCga>(in, row, built_in);
    if (!picture.whole) return draw_span_by_span(g, in, row, s, clip_left, clip_right);
    const SpanWindow window(clip_left, clip_right);
    const RowsPainted painted(g.view, window);
    const Span* spans = picture.spans.data();
    switch (tested(picture.reach, s, window, painted)) {
        case Tested::kNothing:
            return draw_row_by_row<kCga, Tested::kNothing>(g, spans, row, s, window, painted);
        case Tested::kRows:
            return draw_row_by_row<kCga, Tested::kRows>(g, spans, row, s, window, painted);
        case Tested::kRowsAndSpans:
            return draw_row_by_row<kCga, Tested::kRowsAndSpans>(g, spans, row, s, window, painted);
        case Tested::kNothingDrawn:
            return draw_row_by_row<kCga, Tested::kNothingDrawn>(g, spans, row, s, window, painted);
    }
}

void draw_scaled(Game& g, std::span<const uint8_t> picture, bool built_in, int16_t sx, int16_t sy,
                 uint16_t d) {
    if (d >= kVanishingDistance) return;  // shrunk to nothing
    PictureReader in(picture);
    const int8_t rows_above = in.next_signed();
    in.next();  // half_width
    const Scaling scaling(sx, sy, d);
    const int8_t first_row = wrap_s8(-rows_above);
    // The spans are clipped one pixel inside the clip window.
    const int16_t clip_left = add_s16(g.gfx.draw.clip_left, 1),
                  clip_right = add_s16(g.gfx.draw.clip_right, -1);
    if (g.view.draw_plainly) return draw_span_by_span(g, in, first_row, scaling, clip_left, clip_right);
    if (is_cga(g)) return draw_row_by_row<true>(g, in, built_in, first_row, scaling, clip_left, clip_right);
    draw_row_by_row<false>(g, in, built_in, first_row, scaling, clip_left, clip_right);
}

}  // namespace

void draw_plain_picture(Game& g, uint16_t picture_bank, uint16_t picture, int16_t sx, int16_t sy,
                        uint16_t d) {
    draw_scaled(g, bank_picture_bytes(g, picture_bank, picture), true, sx, sy, d);
}

void draw_plain_picture_bytes(Game& g, std::span<const uint8_t> picture, int16_t sx, int16_t sy, uint16_t d) {
    draw_scaled(g, picture, false, sx, sy, d);
}
