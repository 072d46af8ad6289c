// Full-screen pictures read from .SCN files: 5-byte span records in screen columns, ended by AAh.
#pragma once

#include <array>
#include <cstdint>

struct Game;

// The values of picture_name.
namespace picture_file {
inline constexpr uint16_t kTitle = 0, kSide = 1, kGermanUniform = 2, kBritishUniform = 3, kCrash = 4;
}
inline constexpr std::array<const char*, 5> picture_file_names{"TITLE.SCN", "SIDE.SCN", "GUNIF.SCN",
                                                               "BUNIF.SCN", "CRASH.SCN"};
// The file name for a picture_name value; "" for none.
const char* picture_file_name(uint16_t picture_name);

// Draws the file named by picture_name from row cursor_y on, into the back buffer (the caller has cleared
// it). Returns 0, or 1 when the file cannot be opened, read or closed, or ends before its end mark.
// The clip window is left at the whole screen.
uint8_t load_picture(Game& g);
// The screen cleared to `background`, then the picture file drawn from `first_row` on; load_picture's result.
uint8_t load_picture_over(Game& g, uint16_t picture_name, uint16_t background, int16_t first_row);
