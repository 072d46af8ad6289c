// The OPTIONS screen and the mission list share one kind of menu: a small frame at the right of each
// row, the tick mark in the current one, and the keys read as on the main menu.
#pragma once

#include <cstdint>

struct Game;

// Where a menu's frames stand: their left and right columns and the tick mark's anchor column.
struct ChoiceColumn {
    int16_t frame_left, frame_right, tick_x;
};
inline constexpr ChoiceColumn kCareerChoices{238, 253, 246};  // the options and mission screens
inline constexpr ChoiceColumn kMainMenuChoices{230, 245, 238};

// The empty frame of the row whose marker centre is y, in text_colour.
void draw_choice_frame(Game& g, uint16_t y, ChoiceColumn column = kCareerChoices);
// Wipes the row the tick was on (old_y), frames it again, puts the tick at marker_y and presents.
void move_choice_marker(Game& g, uint16_t old_y, ChoiceColumn column = kCareerChoices);
// One look at the keys: fire_pressed cleared, the command key, then the joystick unless the key was Esc.
// Returns the command key's code; fire_pressed and nav_scan tell the rest.
uint8_t read_choice_key(Game& g);
