/*
 * Compares the rendered ScreenImage with the PC's own view of its screen: a pixel must be the
 * palette colour of the number screen_pixel gives at that place. One scribbled Pc serves all mode
 * and page pairs, so only the two video fields change between renderings. A second test pins a few
 * palette entries as opaque 0xAARRGGBB values.
 */
#include "host/common/screen_image.h"

#include <gtest/gtest.h>

#include "pc/pc.h"
#include "support/fake_host.h"

namespace {

// Fills video memory and the text cells with a fixed pseudo-random pattern.
void scribble(Pc& pc) {
    // The fixed seed makes a failure repeatable; the unsigned product wraps at 32 bits, and bits
    // 16 to 23 become the byte.
    uint32_t x = 12345;
    auto next = [&x] {
        x = x * 1103515245u + 12345u;
        return static_cast<uint8_t>(x >> 16);
    };
    for (auto& b : pc.video.cga) b = next();
    for (auto& planes : pc.video.ega) {
        for (int p = 0; p < 4; ++p) planes = planes << 8 | next();
    }
    // The mask keeps characters below 128, while the second byte may take any value.
    for (auto& cell : pc.console.cells) cell = {static_cast<uint8_t>(next() & 0x7F), next()};
}

// An ASSERT leaves only this helper, so after a mismatch the caller still tries the remaining
// modes and pages.
void expect_matches_colour_numbers(const Pc& pc) {
    ScreenImage image;
    render_screen(pc, image);
    ASSERT_EQ(image.width, pc.screen_width());
    ASSERT_EQ(image.height, 200);
    const Palette palette = screen_palette(pc.video);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            ASSERT_EQ(image.pixels[static_cast<size_t>(y * image.width + x)], palette[pc.screen_pixel(x, y)])
                << "mode " << int(pc.video.mode) << " at " << x << "," << y;
        }
    }
}

}  // namespace

TEST(ScreenImage, EveryModeShowsTheColourNumbersOfTheVisiblePage) {
    FakeHost host;
    Pc pc(host);
    scribble(pc);
    for (uint8_t mode : {uint8_t{3}, uint8_t{4}, uint8_t{0x0D}}) {
        pc.video.mode = mode;
        for (uint8_t page : {uint8_t{0}, uint8_t{1}}) {
            pc.video.page = page;
            expect_matches_colour_numbers(pc);
        }
    }
}

TEST(ScreenImage, PalettesOfTheTwoAdapters) {
    FakeHost host;
    Pc pc(host);
    pc.video.mode = 4;
    pc.video.cga_palette = 1;
    const Palette cga = screen_palette(pc.video);
    EXPECT_EQ(cga[0], 0xFF000000u);  // black background
    EXPECT_EQ(cga[1], 0xFF55FFFFu);  // light cyan
    EXPECT_EQ(cga[2], 0xFFFF55FFu);  // light magenta
    EXPECT_EQ(cga[3], 0xFFFFFFFFu);  // white
    pc.video.cga_background = 1;
    EXPECT_EQ(screen_palette(pc.video)[0], 0xFF0000AAu);
    pc.video.mode = 0x0D;
    const Palette ega = screen_palette(pc.video);
    EXPECT_EQ(ega[6], 0xFFAA5500u);  // brown, not dark yellow
    EXPECT_EQ(ega[11], 0xFF55FFFFu);
}
