// What the fronts that show the screen to a player add to the picture, and how they notice that a waiting
// program's screen changed without a presented frame (the console echoes keys straight into it).
#pragma once

#include <cstdint>
#include <vector>

#include "host/common/screen_image.h"

class Pc;

// The BIOS cursor in text mode: an underline in the last two lines of its cell.
void draw_text_cursor(const Pc& pc, ScreenImage& image);
bool same_picture(const ScreenImage& a, const ScreenImage& b);

// Everything the visible screen is made from, so that a waiting screen can be checked cheaply.
class ScreenWatch {
  public:
    // The screen now shown is made from the PC's present state.
    void mark_shown(const Pc& pc);
    // Whether the PC's state differs from what the screen shown was made from; if so it is taken as shown.
    bool changed(const Pc& pc);

  private:
    std::vector<uint8_t> source_, shown_;
};
