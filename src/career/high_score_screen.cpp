/*
 * Draws the ranked pilots as rows of a window and returns the key that closes it. Each row goes
 * through the shared name and badge helpers and then write_figures, all of which position
 * themselves by the draw cursor. The score table is only read.
 */
#include "career/high_score_screen.h"

#include <array>

#include "career/career_drawing.h"
#include "career/decimal_field.h"
#include "game/game.h"
#include "gfx/display.h"
#include "gfx/text.h"
#include "career/dialogs.h"

namespace {

constexpr int16_t kFirstRow = 48, kRowStep = 16, kNameX = 32, kBadgeX = 176, kFiguresX = 200;

// The score in four places, two spaces, the kills in three: under "SCORE" and "KILLS".
void write_figures(Game& g, const PilotRecord& entry, int16_t y) {
    // Score digits take places 0 to 3 and kills 6 to 8, and the last 0 ends the string for
    // draw_text. A score of 250 with 12 kills reads 0250, two spaces, 012.
    std::array<uint8_t, 10> figures{'0', '0', '0', '0', ' ', ' ', '0', '0', '0', 0};
    write_decimal_field(entry.score, &figures[0], 4);
    write_decimal_field(entry.kills, &figures[6], 3);
    g.gfx.draw.cursor_x = kFiguresX;
    g.gfx.draw.cursor_y = y;
    draw_text(g, figures.data());
}

}  // namespace

uint8_t high_score_screen(Game& g) {
    DrawState& d = g.gfx.draw;
    const uint16_t text = g.gfx.display.text_colour;
    d.pen_colour = text;
    clear_screen(g);
    open_window(g, 20, 4, 300, 164);
    draw_text_at(g, 120, 16, "HIGH SCORES");
    draw_text_at(g, 56, 32, "PILOT      NATION SCORE KILLS");
    for (size_t rank = 0; rank < kScoreRanks; ++rank) {
        const PilotRecord& entry = g.career.score_table.ranks[rank];
        // An empty name marks a free rank; its row stays blank and the ranks below keep their
        // places.
        if (entry.name[0] == 0) continue;
        // The sixth rank lands on 48 + 5 * 16 = 128, above the continue prompt, which starts at
        // 148.
        const auto y = static_cast<int16_t>(kFirstRow + kRowStep * static_cast<int16_t>(rank));
        d.pen_colour = text;
        write_name_at(g, kNameX, y, entry);
        draw_nation_badge(g, entry.nation, kBadgeX, static_cast<int16_t>(y + 2));
        d.pen_colour = text;
        write_figures(g, entry, y);
    }
    present_frame(g);
    return press_any_key(g);
}
