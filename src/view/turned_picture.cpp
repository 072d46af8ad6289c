#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "game/game.h"
#include "gfx/display.h"
#include "gfx/line.h"
#include "gfx/line_runs.h"
#include "math/scale.h"
#include "math/trig_cache.h"
#include "math/wrap.h"
#include "view/line_clip.h"
#include "view/object_pictures.h"
#include "view/picture_reader.h"

namespace {

// Thickening closes the gaps a turned picture leaves between its rows: one extra line within this
// distance, two within the nearer one.
constexpr uint16_t kThickenOnce = 712;
constexpr uint16_t kThickenTwice = 512;

bool on_an_axis(uint8_t rotation) {
    return (rotation & 0x3F) == 0;
}

// One span record as read: its control byte, its ends relative to the anchor, its row.
struct PictureSpan {
    uint8_t control = 0;
    int8_t x1 = 0, x2 = 0;
    int8_t row = 0;
};

class PictureSpans {
  public:
    explicit PictureSpans(std::span<const uint8_t> picture) : in_(picture) {
        row_ = wrap_s8(-in_.next_signed());
        in_.next();  // half_width
    }
    bool next(PictureSpan& span) {
        in_.next_record(span.control, span.x1, span.x2);
        if (span.control == kPictureEnd) return false;
        if (span.control & kNewRow) row_ = add_s8(row_, 1);
        span.row = row_;
        return true;
    }

  private:
    PictureReader in_;
    int8_t row_ = 0;
};

// One span of the picture as a line on the screen, before clipping.
struct TurnedSpan {
    uint16_t colour = 0;
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint8_t extra_lines = 0;  // thickening: 0, 1 (one pixel to the right) or 2 (and one to the left)
};

// Turns each span by the rotation, scales it and places it around (sx, sy).
class SpanTurner {
  public:
    SpanTurner(Game& g, int16_t sx, int16_t sy, uint16_t d, uint8_t mirrored, uint8_t rotation)
        : sx_(sx), sy_(sy), k_(kVanishingDistance - d), cga_(is_cga(g)) {
        g.math.obj_roll = as_signed(rotation);
        trig_of_object(g);
        cos_ = g.math.object_trig.cos_roll;
        sin_ = g.math.object_trig.sin_roll;
        // Mirroring negates each x, which is the same as negating the factors it is scaled by.
        x_cos_ = mirrored ? neg_s16(cos_) : cos_;
        x_sin_ = mirrored ? neg_s16(sin_) : sin_;
        if (d <= kThickenOnce && !on_an_axis(rotation)) extra_lines_ = d <= kThickenTwice ? 2 : 1;
    }

    int32_t k() const { return k_; }
    int16_t cos() const { return cos_; }
    int16_t sin() const { return sin_; }
    int16_t x_cos() const { return x_cos_; }
    int16_t x_sin() const { return x_sin_; }
    int16_t sx() const { return sx_; }
    int16_t sy() const { return sy_; }
    uint8_t extra_lines() const { return extra_lines_; }

    TurnedSpan turn(const PictureSpan& p) {
        TurnedSpan span;
        // Lines have solid colours only: a CGA dither is drawn black.
        span.colour = p.control & 0x0F;
        if (cga_) {
            span.colour = (p.control & 0x70) >> 4;
            if (span.colour >= 4) span.colour = 0;
        }
        const int16_t x1 = p.x1;
        const int16_t x2 = p.x2;
        const uint8_t width = wrap_u8(x2 - x1);
        if (p.row != row_ || !row_known_) {  // the row's share of both ends, once a row
            const auto up = static_cast<int16_t>(-p.row);
            up_sin_ = scale(up, sin_);
            up_cos_ = scale(up, cos_);
            row_ = p.row;
            row_known_ = true;
        }
        span.x1 = add_s16(sx_, scaled_offset(add_s16(scale(x1, x_cos_), up_sin_), k_));
        span.y1 = add_s16(sy_, scaled_offset(sub_s16(scale(x1, x_sin_), up_cos_), k_));
        span.x2 = add_s16(sx_, scaled_offset(add_s16(scale(x2, x_cos_), up_sin_), k_));
        span.y2 = add_s16(sy_, scaled_offset(sub_s16(scale(x2, x_sin_), up_cos_), k_));
        span.extra_lines = width <= 1 && span.colour == 0 ? 0 : extra_lines_;
        return span;
    }

  private:
    int16_t sx_, sy_;
    int32_t k_;
    bool cga_;
    int16_t cos_ = 0, sin_ = 0;
    int16_t x_cos_ = 0, x_sin_ = 0;
    uint8_t extra_lines_ = 0;
    int8_t row_ = 0;
    bool row_known_ = false;
    int16_t up_sin_ = 0, up_cos_ = 0;
};

void set_line(DrawState& d, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    d.draw_x1 = x1;
    d.draw_y1 = y1;
    d.draw_x2 = x2;
    d.draw_y2 = y2;
}

// Each span a clipped line, drawn again beside itself where it is thickened.
void draw_line_by_line(Game& g, std::span<const uint8_t> picture, SpanTurner& turner) {
    DrawState& d = g.gfx.draw;
    PictureSpans spans(picture);
    PictureSpan p;
    while (spans.next(p)) {
        const TurnedSpan s = turner.turn(p);
        set_line(d, s.x1, s.y1, s.x2, s.y2);
        clip_line_to_view(g);
        if (!d.span_visible) continue;
        const int16_t cx1 = d.draw_x1, cy1 = d.draw_y1, cx2 = d.draw_x2, cy2 = d.draw_y2;
        d.pen_colour = s.colour;
        draw_line(g);
        if (s.extra_lines >= 1) {
            set_line(d, add_s16(cx1, 1), cy1, add_s16(cx2, 1), cy2);
            draw_line(g);
        }
        if (s.extra_lines == 2) {
            set_line(d, add_s16(cx1, -1), cy1, add_s16(cx2, -1), cy2);
            draw_line(g);
        }
    }
}

// What one reading of a picture tells: how far its spans reach from the anchor, in picture units (the
// largest |x| and |row|), its last span, whose registers are the ones left, and how many spans it has.
struct PictureFacts {
    int x = 0, row = 0;
    PictureSpan last;
    bool any = false;
    int spans = 0;
    bool whole = false;  // every span's record lies within the bytes
};
PictureFacts facts_of(std::span<const uint8_t> picture) {
    PictureFacts facts;
    int lowest = 0, highest = 0, top_row = 0, bottom_row = 0;
    PictureSpans spans(picture);
    PictureSpan p;
    while (spans.next(p)) {
        lowest = std::min<int>({lowest, p.x1, p.x2});
        highest = std::max<int>({highest, p.x1, p.x2});
        top_row = std::min<int>(top_row, p.row);
        bottom_row = std::max<int>(bottom_row, p.row);
        facts.last = p;
        facts.any = true;
        ++facts.spans;
    }
    facts.whole = 2 + 3 * static_cast<size_t>(facts.spans) <= picture.size();
    facts.x = std::max(-lowest, highest);
    facts.row = std::max(-top_row, bottom_row);
    return facts;
}

// The same for a picture of the built-in banks, remembered: in slots enough that the pictures drawn in one
// view seldom share one (a picture read again costs a whole reading of its spans).
PictureFacts remembered_facts_of(std::span<const uint8_t> picture) {
    return remembered_for<PictureFacts, 1024>(picture, [&] { return facts_of(picture); });
}

// The clipper's bounds: the view window shrunk by one pixel on every side.
struct ClipBounds {
    int left, right, top, bottom;
    explicit ClipBounds(const ViewState& v)
        : left(v.view_left + 1), right(v.view_right - 1), top(v.view_top + 1), bottom(v.view_bottom - 1) {}
    // The segment lies wholly on the far side of one bound: the clipper rejects it before changing an end.
    bool rejects(int x1, int y1, int x2, int y2) const {
        return (x1 <= left && x2 <= left) || (x1 >= right && x2 >= right) || (y1 >= bottom && y2 >= bottom) ||
               (y1 <= top && y2 <= top);
    }
    bool inside(int x, int y) const {
        // left < x < right as one unsigned comparison, and so for y.
        return static_cast<unsigned>(x - left - 1) < width_inside &&
               static_cast<unsigned>(y - top - 1) < height_inside;
    }
    // Whatever the clipper keeps, thickened by a pixel to either side, lies on the screen.
    bool on_the_screen() const { return left >= 1 && right <= 318 && top >= 0 && bottom <= 199; }

  private:
    unsigned width_inside = static_cast<unsigned>(std::max(right - left - 1, 0));
    unsigned height_inside = static_cast<unsigned>(std::max(bottom - top - 1, 0));
};

// How far from the anchor the picture's turned ends may lie along each axis, in pixels.
struct Far {
    int x, y;
};
// Along x an end lies within |x cos| + |row sin| of the anchor before scaling: (that / 256 + 2) * k / 1024
// + 2 pixels (each of the two products is floored once, the scaling once more); along y the same with sin
// and cos swapped.
Far reach_in_pixels(const PictureFacts& facts, const SpanTurner& turner) {
    const int c = std::abs(turner.cos()), s = std::abs(turner.sin());
    const auto pixels = [&](int turned) { return (((turned >> 8) + 2) * turner.k() >> 10) + 2; };
    return {pixels(facts.x * c + facts.row * s), pixels(facts.x * s + facts.row * c)};
}

// Every end of the picture (or of the ends within `far` of (sx, sy)) lies beyond one bound of the clipper:
// it draws nothing. Inlined: it is asked once a row of a picture crossing a bound.
[[gnu::always_inline]] inline bool rejected_whole(int sx, int sy, Far far, const ClipBounds& bounds) {
    const bool near_wrap =
        sx - far.x < -32768 || sx + far.x > 32767 || sy - far.y < -32768 || sy + far.y > 32767;
    return !near_wrap && (sx + far.x <= bounds.left || sx - far.x >= bounds.right ||
                          sy + far.y <= bounds.top || sy - far.y >= bounds.bottom);
}

// Every end of the picture lies inside the clipper's bounds: no span needs clipping or a test.
bool inside_whole(int sx, int sy, Far far, const ClipBounds& bounds) {
    return sx - far.x > bounds.left && sx + far.x < bounds.right && sy - far.y > bounds.top &&
           sy + far.y < bounds.bottom;
}

// The registers a span's lines leave, kept for the visible spans as they are drawn: only the last span's
// ends and visibility are seen, and they are worked out once, after the picture.
class LineRegisters {
  public:
    explicit LineRegisters(const DrawState& d)
        : pen_(d.pen_colour), cursor_x_(d.cursor_x), cursor_y_(d.cursor_y) {}
    // A visible span's lines from (x1, y1) to (x2, y2): the last one drawn `shift` pixels aside.
    void drew(int x1, int y1, int x2, int y2, int shift, uint16_t colour) {
        pen_ = colour;
        if (x1 == x2) {
            cursor_x_ = add_s16(x1, shift);
        } else if (y1 == y2) {
            cursor_y_ = y1;
        }
    }
    void leave(DrawState& d) const {
        d.pen_colour = pen_;
        d.cursor_x = cursor_x_;
        d.cursor_y = cursor_y_;
    }

  private:
    uint16_t pen_;
    int16_t cursor_x_, cursor_y_;
};

// Of a span's lines, the one drawn last: thickened twice, the one to the left.
int16_t last_shift(const TurnedSpan& s) {
    return s.extra_lines == 2 ? -1 : s.extra_lines;
}

// The drawing registers as the last span leaves them, clipped (or rejected) and drawn line by line.
void leave_last_span(Game& g, const TurnedSpan& s) {
    DrawState& d = g.gfx.draw;
    set_line(d, s.x1, s.y1, s.x2, s.y2);
    clip_line_to_view(g);
    if (!d.span_visible) return;
    d.pen_colour = s.colour;
    set_line(d, add_s16(d.draw_x1, last_shift(s)), d.draw_y1, add_s16(d.draw_x2, last_shift(s)), d.draw_y2);
    leave_line_registers(d);
}

// A span's line on the screen, and whether anything of it is drawn.
struct Line {
    int x1, y1, x2, y2;
    bool visible;
};

// The part of the line the clipper keeps, for a line neither wholly inside the bounds nor beyond one of them.
Line clipped(Game& g, Line line) {
    DrawState& d = g.gfx.draw;
    const DrawState before = d;
    set_line(d, wrap_s16(line.x1), wrap_s16(line.y1), wrap_s16(line.x2), wrap_s16(line.y2));
    clip_line_to_view(g);
    line = {d.draw_x1, d.draw_y1, d.draw_x2, d.draw_y2, d.span_visible != 0};
    d = before;
    return line;
}

// A line's colour from its span's control byte, for each byte: lines have solid colours only, and a CGA
// dither is drawn black.
template <bool kCga>
constexpr auto kLineColours = [] {
    std::array<uint8_t, 256> colours{};
    for (int control = 0; control < 256; ++control) {
        const int cga = (control & 0x70) >> 4;
        colours[control] = static_cast<uint8_t>(kCga ? (cga >= 4 ? 0 : cga) : control & 0x0F);
    }
    return colours;
}();

// SpanTurner's turning of a picture's spans with less work. No product there wraps (ends and rows of
// -128..128 units, factors of -255..255, k <= 1024): only the sum with the anchor may. So an end is its
// unit's turn times k, from a table of the picture's units, plus the row's share and the anchor, all scaled
// by 1024, shifted once: floor(v * k / 1024) + s = floor((v * k + s * 1024) / 1024).
//
// A row's ends lie within `units_far_` of its share and the anchor: a unit of -reach..reach turns to less
// than reach |cos| / 256 + 1 along x (|sin| along y), and the scaling and the shift each floor once more. So
// the spans of a row are tested against the clipper's bounds once, not span by span, unless the row crosses
// a bound.
class PictureTurn {
  public:
    // The units of -reach..reach, turned; `inside`: the whole picture lies inside the bounds.
    PictureTurn(const SpanTurner& turner, int reach, const ClipBounds& bounds, bool inside)
        : turner_(turner), bounds_(bounds), inside_(inside) {
        for (int x = -reach; x <= std::min(reach, 127); ++x)  // 128 is not a unit: -128 is
            units_[static_cast<uint8_t>(x)] = {((x * turner.x_cos()) >> 8) * turner.k(),
                                               ((x * turner.x_sin()) >> 8) * turner.k()};
        const auto pixels = [&](int factor) {
            return ((((reach * factor) >> 8) + 1) * turner.k() >> 10) + 2;
        };
        units_far_ = {pixels(std::abs(turner.x_cos())), pixels(std::abs(turner.x_sin()))};
    }

    // The row's share of its ends and the anchor, scaled by 1024, and whether all its ends lie inside the
    // bounds (no span needs a test), all beyond one of them (every span is rejected) or neither.
    enum class Ends : uint8_t { kInside, kCrossing, kBeyond };
    struct Row {
        int x, y;
        Ends ends;
    };
    Row row(int8_t row) const {
        const int up = -row;
        const int k = turner_.k();
        Row place{((up * turner_.sin()) >> 8) * k + turner_.sx() * 1024,
                  -((up * turner_.cos()) >> 8) * k + turner_.sy() * 1024, Ends::kInside};
        if (!inside_) {
            const int x = place.x >> 10, y = place.y >> 10;
            place.ends = inside_whole(x, y, units_far_, bounds_)     ? Ends::kInside
                         : rejected_whole(x, y, units_far_, bounds_) ? Ends::kBeyond
                                                                     : Ends::kCrossing;
        }
        return place;
    }
    int x(const Row& row, uint8_t unit) const { return (units_[unit].x + row.x) >> 10; }
    int y(const Row& row, uint8_t unit) const { return (units_[unit].y + row.y) >> 10; }

  private:
    struct Unit {
        int x, y;
    };
    SpanTurner turner_;
    ClipBounds bounds_;
    bool inside_;
    std::array<Unit, 256> units_;  // by the unit's byte in the record; only the picture's units are set
    Far units_far_{};
};

// The same pixels and registers with less work: a picture wholly beyond the clipper's bounds is not turned
// span by span (nor read: its last span is remembered), and the spans of one wholly inside them are not
// tested; a span's line and its thickening, all one colour, are drawn together as one run a row. Only what
// the last span leaves in the registers is seen, and of a span's lines only the last one's registers last:
// they are set once, after the picture. The lines share one setting-up of the adapter and the page.
template <bool kCga>
void draw_in_runs(Game& g, std::span<const uint8_t> picture, bool built_in, int16_t sx, int16_t sy,
                  SpanTurner& turner) {
    const ClipBounds bounds(g.view);
    const PictureFacts facts = built_in ? remembered_facts_of(picture) : facts_of(picture);
    if (!facts.any) return;
    // A picture whose bytes end inside a record (the end mark read in its place) is rare: drawn plainly.
    if (!facts.whole) return draw_line_by_line(g, picture, turner);
    const Far far = reach_in_pixels(facts, turner);
    if (rejected_whole(sx, sy, far, bounds)) {
        leave_last_span(g, turner.turn(facts.last));
        return;
    }
    const PictureTurn turn(turner, facts.x, bounds, inside_whole(sx, sy, far, bounds));
    // A span's lines to the left and right of it.
    const int thick_left = turner.extra_lines() == 2 ? 1 : 0, thick_right = turner.extra_lines() >= 1 ? 1 : 0;
    LineRegisters registers(g.gfx.draw);
    {
        WidenedLines<kCga> lines(g);
        const uint8_t* at = picture.data() + 2;
        const uint8_t* const end = at + 3 * facts.spans;
        int8_t row = wrap_s8(-as_signed(picture[0]));
        PictureTurn::Row place = turn.row(row);
        for (; at != end; at += 3) {
            const uint8_t control = at[0];
            if (control & kNewRow) {
                row = add_s8(row, 1);
                place = turn.row(row);
            }
            if (place.ends == PictureTurn::Ends::kBeyond) continue;
            int x1 = turn.x(place, at[1]), y1 = turn.y(place, at[1]), x2 = turn.x(place, at[2]),
                y2 = turn.y(place, at[2]);
            if (place.ends != PictureTurn::Ends::kInside) {  // the ends as the clipper sees them
                x1 = wrap_s16(x1), y1 = wrap_s16(y1), x2 = wrap_s16(x2), y2 = wrap_s16(y2);
                if (!(bounds.inside(x1, y1) && bounds.inside(x2, y2))) {
                    if (bounds.rejects(x1, y1, x2, y2)) continue;  // as the clipper rejects it
                    const Line line = clipped(g, {x1, y1, x2, y2, true});
                    if (!line.visible) continue;
                    x1 = line.x1, y1 = line.y1, x2 = line.x2, y2 = line.y2;
                }
            }
            const uint16_t colour = kLineColours<kCga>[control];
            int left = thick_left, right = thick_right;
            // A black span of a pixel or two is not thickened.
            if (right && colour == 0 && static_cast<uint8_t>(at[2] - at[1]) <= 1) left = right = 0;
            registers.drew(x1, y1, x2, y2, right - 2 * left, colour);  // the last line drawn is the left one
            lines.draw_on_screen(x1, y1, x2, y2, colour, left, right);
        }
    }
    registers.leave(g.gfx.draw);
    leave_last_span(g, turner.turn(facts.last));
}

void draw_turned(Game& g, std::span<const uint8_t> picture, bool built_in, int16_t sx, int16_t sy, uint16_t d,
                 uint8_t mirrored, uint8_t rotation) {
    if (d >= kVanishingDistance) return;  // shrunk to nothing
    SpanTurner turner(g, sx, sy, d, mirrored, rotation);
    // Drawn in runs, what the clipper keeps must lie on the screen: no view reaches past its edges.
    if (g.view.draw_plainly || !ClipBounds(g.view).on_the_screen()) {
        draw_line_by_line(g, picture, turner);
    } else if (is_cga(g)) {
        draw_in_runs<true>(g, picture, built_in, sx, sy, turner);
    } else {
        draw_in_runs<false>(g, picture, built_in, sx, sy, turner);
    }
}

}  // namespace

void draw_turned_picture(Game& g, uint16_t picture_bank, uint16_t picture, int16_t sx, int16_t sy, uint16_t d,
                         uint8_t mirrored, uint8_t rotation) {
    draw_turned(g, bank_picture_bytes(g, picture_bank, picture), true, sx, sy, d, mirrored, rotation);
}

void draw_turned_picture_bytes(Game& g, std::span<const uint8_t> picture, int16_t sx, int16_t sy, uint16_t d,
                               uint8_t mirrored, uint8_t rotation) {
    draw_turned(g, picture, false, sx, sy, d, mirrored, rotation);
}
