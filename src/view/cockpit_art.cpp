/*
 * Draws span images by first loading the bank and anchor into the shared draw state, since the
 * drawing calls are passed only the picture's position.
 */
#include "view/cockpit_art.h"

#include "data/image_areas.h"
#include "game/game.h"
#include "gfx/span_image.h"

namespace {
void place(Game& g, uint16_t area, int16_t x, int16_t y) {
    DrawState& d = g.gfx.draw;
    d.image_bank = area;
    d.cursor_x = x;
    d.cursor_y = y;
}
}  // namespace

bool flying_for_germany(const Game& g) {
    // Every nation but the British counts as German here.
    return g.shell.player_nation != nation::kBritish;
}

void draw_cockpit_piece(Game& g, uint16_t position, int16_t x, int16_t y) {
    place(g, image_area::kCockpit, x, y);
    draw_span_image(g, position);
}

void draw_cockpit_piece_mirrored(Game& g, uint16_t position, int16_t x, int16_t y) {
    place(g, image_area::kCockpit, x, y);
    draw_span_image_mirrored(g, position);
}

void draw_cockpit_piece_in_nation_colours(Game& g, uint16_t position, int16_t x, int16_t y) {
    // The flag is shared drawing state: it must be set before the piece is drawn, and left set it
    // would carry over to later pictures.
    g.gfx.brown_as_red = flying_for_germany(g) ? 1 : 0;
    draw_cockpit_piece(g, position, x, y);
    g.gfx.brown_as_red = 0;
}

void draw_data_area_picture(Game& g, uint16_t position, int16_t x, int16_t y) {
    place(g, image_area::kDataArea, x, y);
    draw_span_image(g, position);
}
