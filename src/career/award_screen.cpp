/*
 * Shows a full-screen notice that the current pilot has won a medal: a frame, the medal's picture
 * and centred lines of text, presented once and then held by a wait of nine seconds. Colour,
 * position and image bank reach the drawing calls through the shared draw state, so each must be
 * set before the call that uses it.
 */
#include "career/award_screen.h"

#include "career/career_drawing.h"
#include "career/medals.h"
#include "career/roster.h"
#include "data/image_areas.h"
#include "game/game.h"
#include "gfx/display.h"
#include "gfx/rect.h"
#include "gfx/span_image.h"
#include "gfx/text.h"
#include "platform/clock.h"

namespace {
void centred_line(Game& g, int16_t y, const char* text) {
    g.gfx.draw.cursor_y = y;
    draw_text_centred(g, text);
}
}  // namespace

void award_screen(Game& g, const Medal& medal) {
    DrawState& d = g.gfx.draw;
    d.pen_colour = 0;
    clear_screen(g);
    d.pen_colour = g.gfx.display.highlight_colour;
    set_rect(g, 24, 2, 296, 198);
    frame_rect(g);
    d.image_bank = image_area::kDataArea;
    d.cursor_x = 160;
    d.cursor_y = 150;
    draw_span_image(g, data_area_pictures.medals[medal.picture]);

    d.pen_colour = g.gfx.display.text_colour;
    centred_line(g, 24, medal.citation);
    const PilotRecord& pilot = current_pilot_record(g);
    d.cursor_y = 40;
    draw_text_centred_bounded(g, pilot.name.data(), pilot.name.size());
    centred_line(g, 56, "has been awarded");
    // Without an honour the medal's name moves up from row 88 to row 72, leaving no gap in the
    // text.
    if (medal.honour != nullptr) {
        centred_line(g, 72, medal.honour);
        centred_line(g, 88, medal.name);
    } else {
        centred_line(g, 72, medal.name);
    }
    present_frame(g);
    wait_seconds(g, 9);
}
