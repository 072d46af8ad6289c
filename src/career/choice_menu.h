// The menus share one kind of choice: a small frame at the right of each row (or a box for each side),
// the tick mark in the current one, and the keys read as on the main menu.
#pragma once

#include <cstdint>

struct Game;

// Where a menu's frames stand: their left and right columns and the tick mark's anchor column.
struct ChoiceColumn {
    int16_t frame_left, frame_right, tick_x;
};
inline constexpr ChoiceColumn kCareerChoices{238, 253, 246};  // the options and mission screens
inline constexpr ChoiceColumn kMainMenuChoices{230, 245, 238};
inline constexpr ChoiceColumn kPilotChoices{256, 278, 266};  // the pilot list

// The corners of the box a tick mark stands in.
struct MarkerBox {
    int16_t x1, y1, x2, y2;
};

// The empty frame of the row whose marker centre is y, in text_colour.
void draw_choice_frame(Game& g, uint16_t y, ChoiceColumn column = kCareerChoices);
// Wipes the box the tick was in, frames it again in frame_colour, puts the tick at (tick_x, tick_y) and
// presents.
void move_marker(Game& g, MarkerBox old_box, uint16_t frame_colour, int16_t tick_x, int16_t tick_y);
// move_marker for a menu's rows: from the row whose marker centre was old_y to marker_y.
void move_choice_marker(Game& g, uint16_t old_y, ChoiceColumn column = kCareerChoices);
// One look at the keys: fire_pressed cleared, the command key, then the joystick unless the key was Esc.
// Returns the command key's code; fire_pressed and nav_scan tell the rest.
uint8_t read_choice_key(Game& g);
