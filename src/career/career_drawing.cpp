/*
 * Places names and small pictures for the career screens by setting the shared draw cursor and
 * then calling a text or image routine. The picture helpers set the image bank as well, so a
 * caller can't count on finding its own cursor or bank unchanged afterwards.
 */
#include "career/career_drawing.h"

#include "data/image_areas.h"
#include "game/game.h"
#include "gfx/span_image.h"
#include "gfx/text.h"

namespace {
void draw_data_picture(Game& g, uint16_t position, int16_t x, int16_t y) {
    DrawState& d = g.gfx.draw;
    d.image_bank = image_area::kDataArea;
    d.cursor_x = x;
    d.cursor_y = y;
    draw_span_image(g, position);
}
}  // namespace

void write_name_at(Game& g, int16_t x, int16_t y, const PilotRecord& pilot) {
    g.gfx.draw.cursor_x = x;
    g.gfx.draw.cursor_y = y;
    draw_text_bounded(g, pilot.name.data(), pilot.name.size());
}

void draw_tick_mark(Game& g, int16_t x, int16_t y) {
    draw_data_picture(g, data_area_pictures.tick_mark, x, y);
}

void draw_nation_badge(Game& g, uint8_t nation, int16_t x, int16_t y) {
    // Only bit 0 counts, so 2 gives the roundel and 3 the cross.
    const bool german = (nation & 1) != 0;
    draw_data_picture(g, german ? data_area_pictures.cross_badge : data_area_pictures.roundel_badge, x, y);
}
