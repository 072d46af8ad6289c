// Keyboard, joystick, clock snapshot and sound flags.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

// The DOS clock as last read by take_clock_snapshot, and the length of the wait in progress.
struct ClockSnapshot {
    uint8_t delay_seconds = 0;
    uint8_t clock_hour = 0;
    uint8_t clock_minute = 0;
    uint8_t clock_second = 0;
    uint8_t clock_hundredths = 0;
};

// Cockpit look directions and the angle each adds to the heading.
namespace look {
inline constexpr uint8_t kFront = 0, kRight = 1, kBack = 2, kLeft = 3;
inline constexpr std::array<uint8_t, 4> kAngle = {0x40, 0x80, 0xC0, 0x00};
}  // namespace look

struct PlatformState {
    ClockSnapshot clock_snapshot;

    // Keyboard and joystick results of the latest read.
    uint8_t nav_scan = 0;   // cursor or keypad scan code (or the joystick's), 0 when none
    uint8_t fkey_scan = 0;  // function key scan code 3Bh..44h, 0 when none
    uint8_t quit_requested = 0;
    uint16_t joystick_centre_x = 32768;
    uint16_t joystick_centre_y = 32768;
    uint16_t joystick_threshold = 48;

    // View selection, kept from one mission to the next.
    uint8_t look_direction = look::kFront;
    uint8_t look_angle = 0x40;
    uint8_t outside_view = 0;  // 0 cockpit, FFh outside
    uint8_t chase_zoom = 0;

    // Shared with the timer-tick handler, which may run on another thread.
    std::atomic<uint8_t> fire_pressed{0};
    std::atomic<uint8_t> sound_enabled{0xFF};
    std::atomic<uint8_t> engine_sound_on{1};
    std::atomic<uint8_t> sound_restart{1};
    std::atomic<uint16_t> tone_end_tick{0};
};
