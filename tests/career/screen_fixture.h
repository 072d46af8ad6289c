// The career fixture with a display, a clock that moves on every read, keys typed for the prompts, and
// read-back of back-buffer pixels and text.
#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "art/span_walk.h"
#include "career_fixture.h"
#include "game/pilot_record.h"
#include "gfx/display.h"
#include "gfx/text.h"
#include "support/back_buffer.h"

class ScreenHost : public FakeHost {
  public:
    std::function<void(Pc&)> when_keyboard_empty;  // runs before the next scripted key is typed
    std::function<void(Pc&)> when_presented;       // runs as each frame reaches the screen
    void frame_presented(Pc& pc) override {
        FakeHost::frame_presented(pc);
        if (when_presented) when_presented(pc);
    }
    void keyboard_empty(Pc& pc) override {
        if (when_keyboard_empty) when_keyboard_empty(pc);
        FakeHost::keyboard_empty(pc);
    }
};

inline PilotRecord pilot(const char* name, uint8_t nation, uint8_t kills = 0, uint16_t score = 0,
                         uint8_t medals_held = 0) {
    PilotRecord r;
    std::memcpy(r.name.data(), name, std::strlen(name));
    r.nation = nation;
    r.kills = kills;
    r.score = score;
    r.medals = medals_held;
    return r;
}

inline std::string name_of(const PilotRecord& r) {
    const auto* text = reinterpret_cast<const char*>(r.name.data());
    return std::string(text, strnlen(text, r.name.size()));
}

// A Game on a fake PC with a display set up, in a fresh temporary game directory.
struct ScreenFixture : ::testing::Test, GameDir {
    ScreenHost host;
    Pc pc{host};
    Game g{pc};

    // display_choice is the start-up's answer: 1 CGA, 2 EGA.
    explicit ScreenFixture(uint8_t display_choice = 2) : GameDir("aero_screens_") {
        pc.files.directory = dir;
        host.step_us_per_clock_read = 50000;  // the whole-second holds pass on the virtual clock
        init_display(g, display_choice);
    }

    uint8_t pixel(int x, int y) const { return back_pixel(g, x, y); }

    // The back buffer as it was when frame number `n` (from 1) was presented; restore_frame puts it back,
    // so the pixel and text checks read that frame.
    struct SavedBuffer {
        std::array<uint8_t, kCgaBackBufferBytes> cga{};
        decltype(Video::ega) ega{};
        uint64_t time_us = 0;
    };
    std::vector<SavedBuffer> presented;
    void keep_presented_frames() {
        host.when_presented = [&](Pc&) {
            presented.push_back({g.gfx.cga_back_buffer, pc.video.ega, host.now_us});
        };
    }
    void restore_frame(size_t n) {
        g.gfx.cga_back_buffer = presented.at(n - 1).cga;
        pc.video.ega = presented.at(n - 1).ega;
    }
    // Whole seconds of the virtual clock between the presentations of frames n and n + 1.
    uint64_t seconds_shown(size_t n) const {
        return (presented.at(n).time_us - presented.at(n - 1).time_us) / 1000000;
    }
    uint8_t text_colour() const { return static_cast<uint8_t>(g.gfx.display.text_colour); }

    // The key that answers a prompt; it is typed when the prompt waits, after its flushes.
    void type_for_prompt(uint8_t character, uint8_t scan_code) { host.type(character, scan_code); }
    void type_enter() { host.type(0x0D, 0x1C); }

    // True when the cells from (x, y) show `text` in text_colour exactly as a fresh screen draws it.
    bool shows_text(int x, int y, const std::string& text) const {
        FakeHost other_host;
        Pc other_pc{other_host};
        Game other{other_pc};
        init_display(other, g.gfx.display.display_mode <= 6 ? 1 : 2);
        DrawState& d = other.gfx.draw;
        d.clip_left = 0;
        d.clip_right = 319;
        d.pen_colour = other.gfx.display.text_colour;
        d.cursor_x = static_cast<int16_t>(x);
        d.cursor_y = static_cast<int16_t>(y);
        draw_text(other, text.c_str());
        for (int row = y; row < y + 8; ++row)
            for (int col = x; col < x + 8 * static_cast<int>(text.size()); ++col)
                if (back_pixel(other, col, row) != pixel(col, row)) return false;
        return true;
    }
    // The same for a line centred on x 160.
    bool shows_centred(int y, const std::string& text) const {
        return shows_text(160 - 4 * static_cast<int>(text.size()), y, text);
    }
    // True when the data-area picture at `position` shows with its anchor at (x, y), every pixel in the
    // colour of the last span drawn over it (plain colours only: CGA dither patterns are not checked).
    bool shows_picture(uint16_t position, int x, int y) const {
        const WalkResult walked = walk_picture(image_area::kDataArea, position);
        if (!walked.picture) return false;
        const bool cga = g.gfx.display.display_mode <= 6;
        std::map<std::pair<int, int>, int> colours;
        for (const WalkedSpan& s : walked.picture->spans) {
            const int colour = cga ? (s.control >> 4 & 7) : (s.control & 0x0F);
            for (int col = s.first; col <= s.last; ++col) colours[{x + col, y + s.row}] = colour;
        }
        for (const auto& [at, colour] : colours)
            if (colour < 4 || !cga)
                if (pixel(at.first, at.second) != colour) return false;
        return true;
    }
    // The box a data-area picture covers with its anchor at (x, y): left, top, right, bottom.
    static std::array<int, 4> picture_box(uint16_t position, int x, int y) {
        const WalkedPicture p = *walk_picture(image_area::kDataArea, position).picture;
        return {x + p.left, y + p.top, x + p.right, y + p.bottom};
    }
    // True when no pixel of the cell at (x, y) has the text colour.
    bool blank_cell(int x, int y) const {
        for (int row = y; row < y + 8; ++row)
            for (int col = x; col < x + 8; ++col)
                if (pixel(col, row) == text_colour()) return false;
        return true;
    }
};
