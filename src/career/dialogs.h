// The shared window with its drop shadow, the yes/no question boxes, the insert-disk prompt and the
// "Press any key to continue." prompt. All draw into the back buffer and present it themselves where noted.
#pragma once

#include <cstdint>

struct Game;

// A plain question box: a black box framed in text_colour with one line of text.
struct QuestionBox {
    int16_t x1, y1, x2, y2;
    int16_t text_x, text_y;
    const char* text;
};

inline constexpr QuestionBox exit_question{20, 40, 292, 80, 24, 56, "EXIT TO DOS - ARE YOU SURE? (Y/N)"};
inline constexpr QuestionBox quit_mission_question{
    8, 40, 312, 80, 16, 56, "QUIT MISSION  - ARE YOU SURE? (Y/N)"};

// The window whose corners are box_x1, box_y1, box_x2, box_y2: a shadow 8 right and 4 down, a panel band,
// a border line in text_colour, a black inside. Leaves pen_colour at 0.
void draw_window(Game& g);
// draw_window at the given corners, with the pen left at text_colour for what is written into it.
void open_window(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Draws the box, presents it and waits for Y or N in either case; every other key is ignored.
// True for Y.
bool ask_yes_no(Game& g, const QuestionBox& box);
// "PUT DISK IN DRIVE" over the continue prompt; after a key the screen is cleared to black and presented.
void prompt_insert_disk(Game& g);
// Repeats a load (a callable taking the game, 0 for success) behind the insert-disk prompt until it succeeds.
template <class Load>
void load_until_done(Game& g, Load load) {
    while (load(g) != 0) prompt_insert_disk(g);
}
// The "Press any key to continue." window, presented; keys typed earlier are dropped. Returns the key
// that dismissed it: 1Bh for Esc, 2 for joystick button 1.
uint8_t press_any_key(Game& g);
