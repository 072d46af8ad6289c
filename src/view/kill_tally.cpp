/*
 * Draws one line per kill, up to 40, taking the column and row of each from its index.
 */
#include "view/kill_tally.h"

#include "game/game.h"
#include "gfx/line.h"

namespace {
constexpr int kMostMarks = 40;
constexpr int kMarksPerRow = 10;
}  // namespace

void draw_kill_tally(Game& g) {
    DrawState& d = g.gfx.draw;
    const int marks = g.world.combat.pilot_kills < kMostMarks ? g.world.combat.pilot_kills : kMostMarks;
    for (int i = 0; i < marks; ++i) {
        const auto x = static_cast<int16_t>(25 + 2 * (i % kMarksPerRow));
        const auto y = static_cast<int16_t>(173 + 6 * (i / kMarksPerRow));
        // For i = 4, x is 33, so the strike runs from (25, 173) to (31, 177), across the uprights
        // at 25, 27, 29 and 31.
        const bool strike = i % 5 == 4;
        d.pen_colour = 0;
        d.draw_x1 = strike ? static_cast<int16_t>(x - 8) : x;
        d.draw_y1 = y;
        d.draw_x2 = strike ? static_cast<int16_t>(x - 2) : x;
        d.draw_y2 = static_cast<int16_t>(y + 4);
        draw_line(g);
    }
}
