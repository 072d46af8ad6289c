/*
 * Fits a picture into an output area and centres it, either as whole multiples of the source size
 * or as the largest 4:3 rectangle, worked out in integers.
 */
#include "host/common/picture_rect.h"

#include <algorithm>
#include <cmath>

PictureRect picture_rect(int src_w, int src_h, int out_w, int out_h, bool integer_scale) {
    src_w = std::max(src_w, 1);
    src_h = std::max(src_h, 1);
    int w, h;
    if (integer_scale) {
        // Whole numbers across and down whose shape comes nearest 4:3; of equal shapes the larger.
        const double wanted = 4.0 / 3.0;
        // Stays 1 by 1 when even the source size does not fit; the offsets below can then be
        // negative. A 320 x 200 picture in 1920 x 1200 gets 5 across and 6 down: 1600 x 1200.
        int across = 1, down = 1;
        double best_error = -1;
        for (int a = 1; a * src_w <= out_w; ++a) {
            for (int d = 1; d * src_h <= out_h; ++d) {
                const double error = std::abs(static_cast<double>(a * src_w) / (d * src_h) - wanted) / wanted;
                // The 1e-9 margin lets shapes that differ by rounding count as equal.
                const bool better = best_error < 0 || error < best_error - 1e-9 ||
                                    (error < best_error + 1e-9 && a * d > across * down);
                if (better) {
                    best_error = error;
                    across = a;
                    down = d;
                }
            }
        }
        w = src_w * across;
        h = src_h * down;
    } else if (out_w * 3 > out_h * 4) {
        h = out_h;
        w = out_h * 4 / 3;
    } else {
        w = out_w;
        h = out_w * 3 / 4;
    }
    return PictureRect{(out_w - w) / 2, (out_h - h) / 2, w, h};
}
