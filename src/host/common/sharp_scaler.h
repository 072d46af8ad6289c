// The PC's picture enlarged to any size in one pass over the target. With smoothing it looks as if it were
// first enlarged by whole numbers with sharp edges to at least the target size and then smoothed down to it:
// every source pixel keeps an even width and only the seams between neighbours are blended. Without
// smoothing each target pixel takes its nearest source pixel. Whole-number scales are exact either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "host/common/picture_rect.h"

class SharpScaler {
  public:
    // Prepares for a source of src_w x src_h drawn into dst_w x dst_h (cheap when nothing changed).
    void set_size(int src_w, int src_h, int dst_w, int dst_h, bool smoothing);
    // Writes the scaled picture of `src` (0xFFRRGGBB, src_w a row) to `out`, `pitch` pixels a row.
    void scale(const uint32_t* src, uint32_t* out, size_t pitch);
    // The same for the target pixels in `part` only (`out` is still the whole target's first pixel).
    void scale(const uint32_t* src, uint32_t* out, size_t pitch, const PictureRect& part);
    // The target pixels that show any of the source pixels in `source` (an empty rectangle for none).
    PictureRect showing(const PictureRect& source) const;

  private:
    // A target pixel from source pixels `first` and first + 1: weight/256 of the second.
    struct Tap {
        int first = 0;
        uint32_t weight = 0;
    };
    static std::vector<Tap> taps(int src, int dst, bool smoothing);
    // The target pixels [first, end) of `taps` that read any of the source pixels [from, to).
    static std::pair<int, int> reading(const std::vector<Tap>& taps, int from, int to);
    const uint32_t* scaled_row(const uint32_t* src, int row, int x0, int x1);

    int src_w_ = 0, src_h_ = 0, dst_w_ = 0, dst_h_ = 0;
    bool smoothing_ = false;
    std::vector<Tap> columns_, rows_;
    // The last two source rows scaled across (the part being drawn), and which rows they are.
    std::vector<uint32_t> row_cache_[2];
    int cached_row_[2] = {-1, -1};
    int next_slot_ = 0;
};
