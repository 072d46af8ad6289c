// A front for tests: a virtual clock moved by hand or a fixed step per read, keys typed whenever the
// program finds the keyboard empty, and a program that waits for a key nobody scripted is stopped
// (the next wait throws PcPowerOff) instead of hanging the test.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "pc/file_trouble.h"
#include "pc/host_link.h"
#include "pc/pc.h"

class FakeHost : public HostLink {
  public:
    uint64_t now_us = 12ull * 3600 * 1000000;  // 12:00:00.00
    uint64_t step_us_per_clock_read = 0;
    std::deque<KeyStroke> pending_keys;  // typed one at a time when the buffer is found empty
    // Clear it for a program that polls without waiting (a mission loop): an empty buffer then stays empty.
    bool close_when_out_of_keys = true;
    int frames_presented = 0;
    int mission_frames = 0;
    int speaker_changes = 0;
    uint64_t busy_iterations = 0;
    std::vector<std::string> troubles;  // each file trouble's text as it came, "" when one was over
    int effect_frames = 0;
    std::vector<bool> pause_changes;  // the game's own pause: true when it began, false when it ended

    uint64_t time_of_day_us() override {
        now_us += step_us_per_clock_read;
        return now_us;
    }
    void keyboard_empty(Pc& pc) override {
        if (pending_keys.empty()) {
            if (close_when_out_of_keys) pc.request_close();
            return;
        }
        pc.keyboard.push(pending_keys.front());
        pending_keys.pop_front();
    }
    void frame_presented(Pc&) override { ++frames_presented; }
    void speaker_changed(Pc&) override { ++speaker_changes; }
    void busy_wait(Pc&, uint32_t loop_iterations) override { busy_iterations += loop_iterations; }
    void mission_frame_done(Pc&) override { ++mission_frames; }
    void file_trouble(Pc&, const FileTrouble* trouble) override {
        troubles.push_back(trouble ? file_trouble_text(*trouble) : "");
    }
    void effect_frame_shown(Pc&) override { ++effect_frames; }
    void game_paused(Pc&, bool paused) override { pause_changes.push_back(paused); }

    // Helpers for scripting keys.
    void type(uint8_t character, uint8_t scan_code) { pending_keys.push_back({character, scan_code}); }
    void type_extended(uint8_t scan_code) { pending_keys.push_back({0, scan_code}); }
    void type_text(const char* text) {
        for (; *text; ++text) pending_keys.push_back({static_cast<uint8_t>(*text), 0});
    }
};
