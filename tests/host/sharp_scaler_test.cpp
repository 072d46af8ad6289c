#include "host/common/sharp_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A source row of alternating black and white pixels, scaled across `dst` pixels, as one row.
std::vector<uint32_t> scaled_stripes(int src, int dst, bool smoothing) {
    std::vector<uint32_t> in(static_cast<size_t>(src));
    for (int x = 0; x < src; ++x) in[static_cast<size_t>(x)] = x % 2 ? 0xFFFFFFFF : 0xFF000000;
    SharpScaler scaler;
    scaler.set_size(src, 1, dst, 1, smoothing);
    std::vector<uint32_t> out(static_cast<size_t>(dst));
    scaler.scale(in.data(), out.data(), static_cast<size_t>(dst));
    return out;
}

}  // namespace

TEST(SharpScaler, EverySourcePixelKeepsAnEvenWidthAndOnlyTheSeamsAreBlended) {
    for (const int dst : {320, 640, 960, 1000, 1079, 1280, 1400, 1440, 1920, 2560}) {
        const auto out = scaled_stripes(320, dst, true);
        const int whole = (dst + 319) / 320;
        // Runs of pure black or white: each as wide as the others within a pixel, and at most one blended
        // pixel between two runs.
        int run = 0, shortest = dst, longest = 0, blended_in_a_row = 0;
        for (size_t x = 0; x < out.size(); ++x) {
            const bool pure = out[x] == 0xFF000000 || out[x] == 0xFFFFFFFF;
            if (pure && x > 0 && out[x] == out[x - 1]) {
                ++run;
                continue;
            }
            if (x > 0 && run > 0 && x + 1 < out.size()) {
                shortest = std::min(shortest, run);
                longest = std::max(longest, run);
            }
            blended_in_a_row = pure ? 0 : blended_in_a_row + 1;
            EXPECT_LE(blended_in_a_row, 1) << dst << " at " << x;
            run = pure ? 1 : 0;
        }
        EXPECT_LE(longest - shortest, 1) << dst;
        const bool any_blend = std::any_of(out.begin(), out.end(),
                                           [](uint32_t p) { return p != 0xFF000000 && p != 0xFFFFFFFF; });
        EXPECT_EQ(any_blend, dst % 320 != 0) << dst;  // smoothed seams exactly where the scale is not whole
        EXPECT_GE(longest, dst / 320 - 1) << dst;
        if (dst % 320 == 0) {  // whole numbers: exact copies
            for (size_t x = 0; x < out.size(); ++x)
                ASSERT_EQ(out[x], (x / static_cast<size_t>(whole)) % 2 ? 0xFFFFFFFF : 0xFF000000) << dst;
        }
    }
}

TEST(SharpScaler, WithoutSmoothingEachPixelIsItsNearestSourcePixel) {
    for (const int dst : {400, 1000, 1400}) {
        const auto out = scaled_stripes(320, dst, false);
        for (size_t x = 0; x < out.size(); ++x) {
            const size_t source = (2 * x + 1) * 320 / (2 * static_cast<size_t>(dst));
            ASSERT_EQ(out[x], source % 2 ? 0xFFFFFFFF : 0xFF000000) << dst << " at " << x;
        }
    }
}

TEST(SharpScaler, RowsAreScaledAsColumnsAreAndTheEdgesKeepTheirColour) {
    // A 2 x 2 picture of four colours into 5 x 5: each corner pixel keeps its own colour, the middle row
    // and column blend neighbours, and no colour comes from outside the picture.
    const std::vector<uint32_t> in = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    SharpScaler scaler;
    scaler.set_size(2, 2, 5, 5, true);
    std::vector<uint32_t> out(25);
    scaler.scale(in.data(), out.data(), 5);
    EXPECT_EQ(out[0], 0xFFFF0000u);
    EXPECT_EQ(out[4], 0xFF00FF00u);
    EXPECT_EQ(out[20], 0xFF0000FFu);
    EXPECT_EQ(out[24], 0xFFFFFFFFu);
    EXPECT_EQ(out[1], 0xFFFF0000u);  // 3 x 3 enlargement smoothed to 5: two pure pixels, one blended
    const uint32_t seam = out[2];
    EXPECT_GT(seam & 0xFF00, 0u);
    EXPECT_GT(seam & 0xFF0000, 0u);
    EXPECT_EQ(seam & 0xFF, 0u);
}

TEST(SharpScaler, RedrawingWhatShowsAChangedBoxGivesTheWholeNewPicture) {
    struct Case {
        int dst_w, dst_h;
        bool smoothing;
        PictureRect box;
    };
    const Case cases[] = {
        {960, 720, true, {58, 39, 205, 71}},   {1000, 750, true, {0, 0, 1, 1}},
        {1000, 750, true, {319, 199, 1, 1}},   {1919, 1439, true, {100, 50, 3, 120}},
        {1400, 1050, false, {10, 20, 30, 40}}, {640, 400, true, {5, 7, 1, 1}},
    };
    std::vector<uint32_t> before(320 * 200), after;
    for (size_t i = 0; i < before.size(); ++i)
        before[i] = 0xFF000000 | static_cast<uint32_t>(i * 2654435761u);
    for (const Case& c : cases) {
        after = before;
        for (int y = c.box.y; y < c.box.y + c.box.h; ++y) {
            for (int x = c.box.x; x < c.box.x + c.box.w; ++x)
                after[static_cast<size_t>(y * 320 + x)] ^= 0x00A5C3E1;
        }
        SharpScaler scaler;
        scaler.set_size(320, 200, c.dst_w, c.dst_h, c.smoothing);
        const auto pitch = static_cast<size_t>(c.dst_w);
        std::vector<uint32_t> updated(pitch * static_cast<size_t>(c.dst_h)), fresh(updated.size());
        scaler.scale(before.data(), updated.data(), pitch);
        const PictureRect part = scaler.showing(c.box);
        scaler.scale(after.data(), updated.data(), pitch, part);
        scaler.scale(after.data(), fresh.data(), pitch);
        EXPECT_EQ(updated, fresh) << c.dst_w << " x " << c.dst_h;
        // and no more than the box's share of the target, give or take a seam
        EXPECT_LE(part.w, c.box.w * c.dst_w / 320 + 4);
        EXPECT_LE(part.h, c.box.h * c.dst_h / 200 + 4);
    }
    SharpScaler scaler;
    scaler.set_size(320, 200, 960, 720, true);
    EXPECT_EQ(scaler.showing(PictureRect{}), PictureRect{});
}
