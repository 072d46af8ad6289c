#include "host/common/picture_rect.h"

#include <gtest/gtest.h>

TEST(PictureRect, ThePictureFillsTheWindowInFourByThreeOrByWholeNumbers) {
    struct Case {
        int src_w, src_h, out_w, out_h;
        bool integer_scale;
        PictureRect expected;
    };
    const Case cases[] = {
        {320, 200, 960, 720, false, {0, 0, 960, 720}},        // the default window
        {640, 200, 960, 720, false, {0, 0, 960, 720}},        // text mode: the same shape on the monitor
        {320, 200, 1920, 1080, false, {240, 0, 1440, 1080}},  // 16:9: bars left and right
        {320, 200, 1680, 1050, false, {140, 0, 1400, 1050}},  // 16:10
        {320, 200, 2560, 1080, false, {560, 0, 1440, 1080}},  // 21:9
        {320, 200, 3440, 1440, false, {760, 0, 1920, 1440}},  // 21:9 of another size
        {320, 200, 1280, 1024, false, {0, 32, 1280, 960}},    // 5:4: bars above and below
        {320, 200, 800, 900, false, {0, 150, 800, 600}},      // tall
        {320, 200, 960, 720, true, {0, 60, 960, 600}},        // 3 and 3 rather than the smaller 2 and 2
        {320, 200, 1920, 1080, true, {320, 40, 1280, 1000}},  // 4 across, 5 down: nearly 4:3
        {320, 200, 1680, 1050, true, {200, 25, 1280, 1000}},  // 16:10 by whole numbers
        {320, 200, 2560, 1080, true, {640, 40, 1280, 1000}},  // 21:9 by whole numbers
        {320, 200, 1600, 1200, true, {0, 0, 1600, 1200}},     // 5 and 6: exactly 4:3
        {640, 200, 960, 720, true, {160, 60, 640, 600}},
        {320, 200, 320, 240, true, {0, 20, 320, 200}},  // the smallest window
    };
    for (const Case& c : cases) {
        EXPECT_EQ(picture_rect(c.src_w, c.src_h, c.out_w, c.out_h, c.integer_scale), c.expected)
            << c.src_w << " in " << c.out_w << "x" << c.out_h << (c.integer_scale ? " by whole numbers" : "");
    }
}
