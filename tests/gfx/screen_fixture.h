// A fresh game on a fresh PC with the display set up, and read-back of the back buffer by pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "gfx/display.h"
#include "support/back_buffer.h"
#include "support/fake_host.h"

enum class Adapter { kCga, kEga };

inline std::string adapter_name(const testing::TestParamInfo<Adapter>& info) {
    return info.param == Adapter::kCga ? "Cga" : "Ega";
}

struct Screen {
    FakeHost host;
    Pc pc{host};
    Game g{pc};

    explicit Screen(Adapter adapter) { init_display(g, adapter == Adapter::kCga ? 1 : 2); }

    bool cga() const { return g.gfx.display.display_mode <= 6; }

    // The colour number of a back-buffer pixel.
    uint8_t pixel(int x, int y) const { return back_pixel(g, x, y); }

    std::vector<uint8_t> row(int y) const {
        std::vector<uint8_t> pixels(320);
        for (int x = 0; x < 320; ++x) pixels[x] = pixel(x, y);
        return pixels;
    }

    // The row as it should be: `background` everywhere but columns first..last in `ink`.
    static std::vector<uint8_t> expected_row(uint8_t background, int first, int last, uint8_t ink) {
        std::vector<uint8_t> pixels(320, background);
        for (int x = first; x <= last; ++x) pixels[x] = ink;
        return pixels;
    }

    // Every pixel that differs from `background`, as (x, y) pairs in reading order.
    std::vector<std::pair<int, int>> marked(uint8_t background) const {
        std::vector<std::pair<int, int>> found;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (pixel(x, y) != background) found.emplace_back(x, y);
        return found;
    }

    void clear(uint16_t colour) {
        g.gfx.draw.pen_colour = colour;
        clear_screen(g);
    }

    // The graphics controller as every EGA operation must leave it.
    void expect_controller_at_rest() const {
        const GraphicsController& gc = pc.video.gc;
        EXPECT_EQ(gc.bit_mask, 0xFF);
        EXPECT_EQ(gc.mode, 0);
        EXPECT_EQ(gc.data_rotate, 0);
        EXPECT_EQ(gc.enable_set_reset, 0);
        EXPECT_EQ(gc.colour_dont_care, 0x0F);
    }
};

// Colours that exercise every plane or both pixel bits: a background and an ink per adapter.
inline uint8_t background_for(Adapter a) {
    return a == Adapter::kCga ? 1 : 6;
}
inline uint8_t ink_for(Adapter a) {
    return a == Adapter::kCga ? 2 : 13;
}
