// The PC's picture enlarged to any size in one pass over the target. With smoothing it looks as if it were
// first enlarged by whole numbers with sharp edges to at least the target size and then smoothed down to it:
// every source pixel keeps an even width and only the seams between neighbours are blended. Without
// smoothing each target pixel takes its nearest source pixel. Whole-number scales are exact either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SharpScaler {
  public:
    // Prepares for a source of src_w x src_h drawn into dst_w x dst_h (cheap when nothing changed).
    void set_size(int src_w, int src_h, int dst_w, int dst_h, bool smoothing);
    // Writes the scaled picture of `src` (0xFFRRGGBB, src_w a row) to `out`, `pitch` pixels a row.
    void scale(const uint32_t* src, uint32_t* out, size_t pitch);

  private:
    // A target pixel from source pixels `first` and first + 1: weight/256 of the second.
    struct Tap {
        int first = 0;
        uint32_t weight = 0;
    };
    static std::vector<Tap> taps(int src, int dst, bool smoothing);
    const uint32_t* scaled_row(const uint32_t* src, int row);

    int src_w_ = 0, src_h_ = 0, dst_w_ = 0, dst_h_ = 0;
    bool smoothing_ = false;
    std::vector<Tap> columns_, rows_;
    // The last two source rows scaled across, and which rows they are.
    std::vector<uint32_t> row_cache_[2];
    int cached_row_[2] = {-1, -1};
    int next_slot_ = 0;
};
