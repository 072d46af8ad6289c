/*
 * Scales a picture by working out once, for each target column and row, which source pixels it
 * reads and with what weight. set_size builds these tables and must run before scale, which walks
 * the target rows from top to bottom, stretches the needed source rows across and blends two of
 * them where a seam falls. showing uses the same tables backwards, to turn a changed source area
 * into the target area to redraw.
 */
#include "host/common/sharp_scaler.h"

#include <algorithm>
#include <cstring>

namespace {

// Red and blue share one multiplication: blue's product is at most 255 * 256, which fits in 16
// bits and cannot reach red. Weight must lie in 0 to 256; mixing 0 and 255 at 128 gives 127, as
// the shift rounds down. The result is always opaque.
uint32_t blend(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    const uint32_t red_blue = (((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8) & 0xFF00FF;
    const uint32_t green = (((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8) & 0x00FF00;
    return 0xFF000000 | red_blue | green;
}

}  // namespace

std::vector<SharpScaler::Tap> SharpScaler::taps(int src, int dst, bool smoothing) {
    std::vector<Tap> out(static_cast<size_t>(std::max(dst, 0)));
    if (src <= 0 || dst <= 0) return out;
    const int64_t whole = (dst + src - 1) / src;  // the whole-number enlargement, at least the target size
    const int64_t big = src * whole;
    for (int64_t i = 0; i < dst; ++i) {
        Tap& tap = out[static_cast<size_t>(i)];
        // The nearest source pixel is the one under the target pixel's centre. From 2 to 6 pixels,
        // target 2 gives 5 * 2 / 12 = 0 and target 3 gives 7 * 2 / 12 = 1.
        if (!smoothing || dst % src == 0) {
            tap.first = static_cast<int>((2 * i + 1) * src / (2 * dst));
            continue;
        }
        // The centre of target pixel i in the enlarged picture, less half a pixel, in units of 1/(2 dst).
        const int64_t at = (2 * i + 1) * big - dst;
        if (at <= 0) continue;  // left of the first enlarged pixel's centre: that pixel
        const int64_t pixel = at / (2 * dst);
        // Past the last enlarged pixel's centre there is no right neighbour. Stopping here ensures
        // that a tap with a weight has a source pixel at first + 1, which scaled_row and scale
        // read unchecked.
        if (pixel >= big - 1) {
            tap.first = src - 1;
            continue;
        }
        // From 2 to 3 pixels, whole is 2 and big is 4. Target 0 reads source 0 alone; target 1 has
        // at = 9, so pixel 1 lies beside the seam and gets weight 3 * 256 / 6 = 128; target 2
        // reads source 1 alone.
        tap.first = static_cast<int>(pixel / whole);
        if ((pixel + 1) / whole != pixel / whole) {  // between two source pixels: the seam is blended
            tap.weight = static_cast<uint32_t>((at % (2 * dst)) * 256 / (2 * dst));
        }
    }
    return out;
}

void SharpScaler::set_size(int src_w, int src_h, int dst_w, int dst_h, bool smoothing) {
    if (src_w == src_w_ && src_h == src_h_ && dst_w == dst_w_ && dst_h == dst_h_ && smoothing == smoothing_)
        return;
    src_w_ = src_w;
    src_h_ = src_h;
    dst_w_ = dst_w;
    dst_h_ = dst_h;
    smoothing_ = smoothing;
    columns_ = taps(src_w, dst_w, smoothing);
    rows_ = taps(src_h, dst_h, smoothing);
    for (auto& row : row_cache_) row.assign(static_cast<size_t>(std::max(dst_w, 0)), 0);
}

// A blended pixel counts for both of its sources. With the 2 to 3 example, source range [1, 2)
// gives [1, 3), since the middle pixel also reads source 1.
std::pair<int, int> SharpScaler::reading(const std::vector<Tap>& taps, int from, int to) {
    // Taps read their sources in order, so the pixels reading the range are one run.
    const auto last_read = [](const Tap& t) { return t.first + (t.weight ? 1 : 0); };
    int first = 0;
    const int n = static_cast<int>(taps.size());
    while (first < n && last_read(taps[static_cast<size_t>(first)]) < from) ++first;
    int end = first;
    while (end < n && taps[static_cast<size_t>(end)].first < to) ++end;
    return {first, end};
}

PictureRect SharpScaler::showing(const PictureRect& source) const {
    if (source.w <= 0 || source.h <= 0) return {};
    const auto [x0, x1] = reading(columns_, source.x, source.x + source.w);
    const auto [y0, y1] = reading(rows_, source.y, source.y + source.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Gives one source row stretched across, from the cache if it is there. Only columns x0 to x1 are
// filled, so cached rows are valid just within one scale call. The two slots take turns, and since
// rows are asked for from top to bottom, making the lower row never overwrites the upper one still
// in use.
const uint32_t* SharpScaler::scaled_row(const uint32_t* src, int row, int x0, int x1) {
    for (int slot = 0; slot < 2; ++slot) {
        if (cached_row_[slot] == row) return row_cache_[slot].data();
    }
    const int slot = next_slot_;
    next_slot_ ^= 1;
    cached_row_[slot] = row;
    uint32_t* out = row_cache_[slot].data();
    const uint32_t* in = src + static_cast<size_t>(row) * static_cast<size_t>(src_w_);
    for (int x = x0; x < x1; ++x) {
        const Tap& t = columns_[static_cast<size_t>(x)];
        out[x] = t.weight ? blend(in[t.first], in[t.first + 1], t.weight) : in[t.first];
    }
    return out;
}

void SharpScaler::scale(const uint32_t* src, uint32_t* out, size_t pitch) {
    scale(src, out, pitch, PictureRect{0, 0, dst_w_, dst_h_});
}

void SharpScaler::scale(const uint32_t* src, uint32_t* out, size_t pitch, const PictureRect& part) {
    cached_row_[0] = cached_row_[1] = -1;  // a new picture
    const int x0 = std::max(part.x, 0), x1 = std::min(part.x + part.w, dst_w_);
    const int y0 = std::max(part.y, 0), y1 = std::min(part.y + part.h, dst_h_);
    if (x1 <= x0 || y1 <= y0) return;
    const size_t row_bytes = static_cast<size_t>(x1 - x0) * sizeof(uint32_t);
    out += static_cast<size_t>(y0) * pitch;
    for (int y = y0; y < y1; ++y, out += pitch) {
        const Tap& t = rows_[static_cast<size_t>(y)];
        const uint32_t* upper = scaled_row(src, t.first, x0, x1);
        // An unblended row is copied without asking for the next source row, which for the last
        // one would lie outside the picture.
        if (t.weight == 0) {
            std::memcpy(out + x0, upper + x0, row_bytes);
            continue;
        }
        const uint32_t* lower = scaled_row(src, t.first + 1, x0, x1);
        for (int x = x0; x < x1; ++x) out[x] = blend(upper[x], lower[x], t.weight);
    }
}
