// A Game on a fake PC in a fresh temporary game directory, with every presented frame kept, and read-back
// of back-buffer and visible pixels.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "gfx/display.h"
#include "pc/pc.h"
#include "support/fake_host.h"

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

struct ShellFixture : ::testing::Test {
    ShellHost host;
    Pc pc{host};
    Game g{pc};
    std::filesystem::path dir;

    ShellFixture() {
        static std::atomic<int> serial{0};
        dir = std::filesystem::temp_directory_path() /
              ("aero_shell_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        pc.files.directory = dir;
    }
    ~ShellFixture() override { std::filesystem::remove_all(dir); }

    void write_file(const char* name, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The colour number of a back-buffer pixel.
    uint8_t pixel(int x, int y) const {
        if (g.gfx.display.display_mode <= 6) {
            const CgaPixelAddress at = pixel_address_cga(static_cast<int16_t>(x), static_cast<int16_t>(y));
            return static_cast<uint8_t>(g.gfx.cga_back_buffer[at.offset] >> at.shift & 3);
        }
        const EgaPixelAddress at = pixel_address_ega(static_cast<int16_t>(x), static_cast<int16_t>(y));
        uint8_t colour = 0;
        for (int p = 0; p < 4; ++p)
            colour |= static_cast<uint8_t>((pc.video.planes[p][at.offset] >> at.bit & 1) << p);
        return colour;
    }
    uint8_t text_colour() const { return static_cast<uint8_t>(g.gfx.display.text_colour); }
    uint8_t panel_colour() const { return static_cast<uint8_t>(g.gfx.display.panel_colour); }
};
