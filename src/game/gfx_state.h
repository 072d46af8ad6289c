// The graphics core's state: DisplayConfig, DrawState and the CGA back buffer.
#pragma once

#include <array>
#include <cstdint>

// The display in use and the colour numbers used by role. The role values built in are the EGA ones;
// the CGA set-up overwrites them.
struct DisplayConfig {
    uint8_t display_mode = 0x0D;  // 4 CGA, 0Dh EGA: 6 or less takes the CGA paths
    uint8_t mono_monitor = 0;     // "B & W MONITOR" was chosen; nothing consults it
    uint16_t screen_segment = 0xA000;
    uint16_t sky_colour = 11;
    uint16_t ground_colour = 2;
    uint16_t text_colour = 15;
    uint16_t needle_colour = 4;
    uint16_t panel_colour = 1;
    uint16_t backdrop_colour = 9;
    uint16_t highlight_colour = 14;

    bool operator==(const DisplayConfig&) const = default;
};

// The drawing registers: callers set them, then call a primitive.
struct DrawState {
    uint16_t pen_colour = 0;
    int16_t cursor_x = 0;
    int16_t cursor_y = 0;
    int16_t draw_x1 = 0;
    int16_t draw_y1 = 0;
    int16_t draw_x2 = 0;
    int16_t draw_y2 = 0;
    int16_t clip_left = 16;  // only the horizontal pair clips
    int16_t clip_right = 304;
    int16_t clip_top = 0;
    int16_t clip_bottom = 170;
    int16_t box_x1 = 0;
    int16_t box_y1 = 0;
    int16_t box_x2 = 0;
    int16_t box_y2 = 0;
    uint16_t image_bank = 0;  // an image area id (data/image_areas.h)
    uint8_t span_visible = 0;

    bool operator==(const DrawState&) const = default;
};

inline constexpr uint32_t kCgaBackBufferBytes = 16384;

struct GfxState {
    DisplayConfig display;
    DrawState draw;
    uint8_t brown_as_red = 0;  // while nonzero, a picture's EGA brown (6) is drawn red (4)
    // Laid out like CGA video memory: even rows in the first 8 KB, odd rows in the second.
    std::array<uint8_t, kCgaBackBufferBytes> cga_back_buffer{};
    uint16_t picture_name = 0;  // which picture file load_picture reads (gfx/picture_file.h)
    uint16_t file_handle = 0;   // the DOS handle of the open picture, roster or score file
};
