// A Game on a fake PC in a fresh temporary game directory, with every presented frame kept, and read-back
// of back-buffer and visible pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "game/game.h"
#include "gfx/display.h"
#include "pc/pc.h"
#include "support/back_buffer.h"
#include "support/fake_host.h"
#include "support/game_dir.h"

using Frame = std::vector<uint8_t>;  // 320 x 200 colour numbers, row by row

class ShellHost : public FakeHost {
  public:
    std::vector<Frame> frames;
    std::vector<uint64_t> frame_times;             // the clock when each frame was presented
    std::function<void(Pc&)> when_keyboard_empty;  // runs before the next scripted key is typed

    void frame_presented(Pc& pc) override {
        FakeHost::frame_presented(pc);
        Frame frame(320 * 200);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) frame[y * 320 + x] = pc.video.visible_pixel(x, y);
        frames.push_back(std::move(frame));
        frame_times.push_back(now_us);
    }
    void keyboard_empty(Pc& pc) override {
        if (when_keyboard_empty) when_keyboard_empty(pc);
        FakeHost::keyboard_empty(pc);
    }
};

inline uint8_t frame_pixel(const Frame& frame, int x, int y) {
    return frame[static_cast<size_t>(y * 320 + x)];
}

struct ShellFixture : ::testing::Test, GameDir {
    ShellHost host;
    Pc pc{host};
    Game g{pc};

    ShellFixture() : GameDir("aero_shell_") { pc.files.directory = dir; }

    // The colour number of a back-buffer pixel.
    uint8_t pixel(int x, int y) const { return back_pixel(g, x, y); }
    uint8_t text_colour() const { return static_cast<uint8_t>(g.gfx.display.text_colour); }
    uint8_t panel_colour() const { return static_cast<uint8_t>(g.gfx.display.panel_colour); }
};
