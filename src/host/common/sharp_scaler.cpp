#include "host/common/sharp_scaler.h"

#include <algorithm>
#include <cstring>

namespace {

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
        if (!smoothing || dst % src == 0) {
            tap.first = static_cast<int>((2 * i + 1) * src / (2 * dst));
            continue;
        }
        // The centre of target pixel i in the enlarged picture, less half a pixel, in units of 1/(2 dst).
        const int64_t at = (2 * i + 1) * big - dst;
        if (at <= 0) continue;  // left of the first enlarged pixel's centre: that pixel
        const int64_t pixel = at / (2 * dst);
        if (pixel >= big - 1) {
            tap.first = src - 1;
            continue;
        }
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

const uint32_t* SharpScaler::scaled_row(const uint32_t* src, int row) {
    for (int slot = 0; slot < 2; ++slot) {
        if (cached_row_[slot] == row) return row_cache_[slot].data();
    }
    const int slot = next_slot_;
    next_slot_ ^= 1;
    cached_row_[slot] = row;
    uint32_t* out = row_cache_[slot].data();
    const uint32_t* in = src + static_cast<size_t>(row) * static_cast<size_t>(src_w_);
    for (int x = 0; x < dst_w_; ++x) {
        const Tap& t = columns_[static_cast<size_t>(x)];
        out[x] = t.weight ? blend(in[t.first], in[t.first + 1], t.weight) : in[t.first];
    }
    return out;
}

void SharpScaler::scale(const uint32_t* src, uint32_t* out, size_t pitch) {
    cached_row_[0] = cached_row_[1] = -1;  // a new picture
    const size_t row_bytes = static_cast<size_t>(dst_w_) * sizeof(uint32_t);
    for (int y = 0; y < dst_h_; ++y, out += pitch) {
        const Tap& t = rows_[static_cast<size_t>(y)];
        const uint32_t* upper = scaled_row(src, t.first);
        if (t.weight == 0) {
            std::memcpy(out, upper, row_bytes);
            continue;
        }
        const uint32_t* lower = scaled_row(src, t.first + 1);
        for (int x = 0; x < dst_w_; ++x) out[x] = blend(upper[x], lower[x], t.weight);
    }
}
