#include "career/choice_menu.h"

#include "data/image_areas.h"
#include "game/game.h"
#include "gfx/display.h"
#include "gfx/rect.h"
#include "gfx/span_image.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"

namespace {

void set_frame(Game& g, uint16_t y, ChoiceColumn column) {
    const auto row = static_cast<int16_t>(y);
    set_rect(g, column.frame_left, static_cast<int16_t>(row - 6), column.frame_right,
             static_cast<int16_t>(row + 6));
}

}  // namespace

void draw_choice_frame(Game& g, uint16_t y, ChoiceColumn column) {
    g.gfx.draw.pen_colour = g.gfx.display.text_colour;
    set_frame(g, y, column);
    frame_rect(g);
}

void move_choice_marker(Game& g, uint16_t old_y, ChoiceColumn column) {
    DrawState& d = g.gfx.draw;
    d.pen_colour = 0;
    set_frame(g, old_y, column);
    fill_rect(g);
    draw_choice_frame(g, old_y, column);
    d.image_bank = image_area::kDataArea;
    d.cursor_x = column.tick_x;
    d.cursor_y = static_cast<int16_t>(g.shell.marker_y);
    draw_span_image(g, data_area_pictures.tick_mark);
    present_frame(g);
}

uint8_t read_choice_key(Game& g) {
    g.platform.fire_pressed = 0;
    const uint8_t key = read_command_key(g);
    if (key != kEscKey) joystick_menu_select(g);
    return key;
}
