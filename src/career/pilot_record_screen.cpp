/*
 * Shows the current pilot's uniform with medals, and below it a line with name, kills and score.
 * The uniform is drawn first, then the text strip at the bottom is cleared and written over it.
 * The frame is presented before the three-second wait, and the key that ends the screen is passed
 * back to the caller.
 */
#include "career/pilot_record_screen.h"

#include <array>
#include <cstring>

#include "career/career_drawing.h"
#include "career/decimal_field.h"
#include "career/medals.h"
#include "career/roster.h"
#include "data/image_areas.h"
#include "game/game.h"
#include "gfx/display.h"
#include "gfx/picture_file.h"
#include "gfx/rect.h"
#include "gfx/span_image.h"
#include "gfx/text.h"
#include "platform/clock.h"
#include "career/dialogs.h"

namespace {

constexpr char kRecordLine[] = "KILLS:     SCORE:     ";
// Offsets just after each colon in kRecordLine: kills fill places 6..8 and the score 17..20, over
// the blanks.
constexpr size_t kKillsPlace = 6, kScorePlace = 17;

// The uniform over its cloth colour, then the medals held, at their places in table order.
uint8_t load_uniform(Game& g, bool german) {
    DrawState& d = g.gfx.draw;
    const bool cga = is_cga(g);
    const uint16_t background = german ? (cga ? 4 : 8) : (cga ? 7 : 6);
    const uint16_t picture = german ? picture_file::kGermanUniform : picture_file::kBritishUniform;
    // A failed load returns before any medal is drawn, and the 1 reports it to load_until_done.
    if (load_picture_over(g, picture, background, 0) != 0) return 1;
    const uint8_t nation = german ? nation::kGerman : nation::kBritish;
    for (const Medal& m : medals) {
        if (m.nation != nation || !medal_held(g.career.booking.shown_medals, m)) continue;
        d.image_bank = image_area::kDataArea;
        d.cursor_x = m.place_x;
        d.cursor_y = m.place_y;
        draw_span_image(g, data_area_pictures.medals[m.picture]);
    }
    return 0;
}

void write_record_line(Game& g, const PilotRecord& pilot) {
    // sizeof counts the closing zero, so the copy in line is still a terminated string.
    std::array<uint8_t, sizeof kRecordLine> line{};
    std::memcpy(line.data(), kRecordLine, sizeof kRecordLine);
    write_decimal_field(pilot.kills, &line[kKillsPlace], 3);
    write_decimal_field(pilot.score, &line[kScorePlace], 4);
    g.gfx.draw.cursor_x = 144;
    g.gfx.draw.cursor_y = 192;
    draw_text(g, line.data());
}

}  // namespace

uint8_t pilot_record_screen(Game& g) {
    DrawState& d = g.gfx.draw;
    const PilotRecord& pilot = current_pilot_record(g);
    d.pen_colour = 0;
    clear_screen(g);
    // load_uniform reads the medals from here, so they must be set before it runs.
    g.career.booking.shown_medals = pilot.medals;
    // The uniform follows the nation being flown, not the nation stored in the pilot's record.
    const bool german = g.shell.player_nation != nation::kBritish;
    load_until_done(g, [german](Game& game) { return load_uniform(game, german); });
    d.pen_colour = 0;
    set_rect(g, 0, 190, 319, 199);
    fill_rect(g);
    d.pen_colour = g.gfx.display.text_colour;
    write_name_at(g, 8, 192, pilot);
    write_record_line(g, pilot);
    present_frame(g);
    wait_seconds(g, 3);
    return press_any_key(g);
}
