/*
 * Draws the frames and the moving tick mark of the menus and reads their keys. Frames are computed
 * from the row's centre, so drawing and wiping use the same box. A caller changes marker_y first
 * and then hands the old row to move_choice_marker.
 */
#include "career/choice_menu.h"

#include "career/career_drawing.h"
#include "game/game.h"
#include "gfx/display.h"
#include "gfx/rect.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"

namespace {

// The frame reaches 6 above and below the centre: y = 100 gives 94 to 106.
MarkerBox frame_of(uint16_t y, ChoiceColumn column) {
    const auto row = static_cast<int16_t>(y);
    return {column.frame_left, static_cast<int16_t>(row - 6), column.frame_right,
            static_cast<int16_t>(row + 6)};
}

void set_box(Game& g, MarkerBox box) {
    set_rect(g, box.x1, box.y1, box.x2, box.y2);
}

}  // namespace

void draw_choice_frame(Game& g, uint16_t y, ChoiceColumn column) {
    g.gfx.draw.pen_colour = g.gfx.display.text_colour;
    set_box(g, frame_of(y, column));
    frame_rect(g);
}

void move_marker(Game& g, MarkerBox old_box, uint16_t frame_colour, int16_t tick_x, int16_t tick_y) {
    DrawState& d = g.gfx.draw;
    // The whole box is filled with pen 0 to remove the tick, so its frame has to be drawn again
    // afterwards.
    d.pen_colour = 0;
    set_box(g, old_box);
    fill_rect(g);
    d.pen_colour = frame_colour;
    frame_rect(g);
    draw_tick_mark(g, tick_x, tick_y);
    present_frame(g);
}

void move_choice_marker(Game& g, uint16_t old_y, ChoiceColumn column) {
    move_marker(g, frame_of(old_y, column), g.gfx.display.text_colour, column.tick_x,
                static_cast<int16_t>(g.shell.marker_y));
}

uint8_t read_choice_key(Game& g) {
    // Cleared first, so that a press left from an earlier look is not taken for a choice now.
    g.platform.fire_pressed = 0;
    const uint8_t key = read_command_key(g);
    if (key != kEscKey) joystick_menu_select(g);
    return key;
}
