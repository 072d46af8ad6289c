// The screen rectangle each view gives the world (the view window) and the clip window of its spans.
#pragma once

#include <array>
#include <cstdint>

struct Game;

struct ViewWindows {
    int16_t view_left, view_right, view_top, view_bottom;
    int16_t clip_left, clip_right, clip_top, clip_bottom;
};

// Front, right, back and left cockpit views, by look_direction.
inline constexpr std::array<ViewWindows, 4> cockpit_windows{{
    {17, 303, 33, 119, 16, 303, 32, 119},
    {33, 287, 1, 150, 32, 288, 0, 151},
    {32, 287, 1, 164, 31, 288, 0, 165},
    {32, 287, 1, 150, 31, 288, 0, 151},
}};
inline constexpr ViewWindows outside_windows{16, 304, 32, 168, 15, 305, 31, 169};

void set_view_window(Game& g, const ViewWindows& w);
void set_clip_window(Game& g, const ViewWindows& w);
