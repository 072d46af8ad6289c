/*
 * Draws the shared window, the question box and the prompts, and waits for their answers.
 * open_window passes its corners to draw_window through the box fields of DrawState, and the
 * drawing steps also share pen_colour, so each sets the colour it needs. prompt_insert_disk
 * presents nothing before press_any_key, which adds its own window to the same back buffer and
 * shows both at once.
 */
#include "career/dialogs.h"

#include "game/game.h"
#include "gfx/display.h"
#include "gfx/rect.h"
#include "gfx/text.h"
#include "platform/keyboard.h"

namespace {
void fill(Game& g, uint16_t colour, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    g.gfx.draw.pen_colour = colour;
    set_rect(g, x1, y1, x2, y2);
    fill_rect(g);
}

// A window with one line of text in text_colour.
void window_with_text(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t text_x, int16_t text_y,
                      const char* text) {
    open_window(g, x1, y1, x2, y2);
    draw_text_at(g, text_x, text_y, text);
}
}  // namespace

void draw_window(Game& g) {
    DrawState& d = g.gfx.draw;
    const DisplayConfig& display = g.gfx.display;
    const int16_t x1 = d.box_x1, y1 = d.box_y1, x2 = d.box_x2, y2 = d.box_y2;
    // Painted from back to front, as each step covers part of the one before. For corners (40, 76)
    // and (280, 104) the shadow runs from (48, 80) to (288, 108), the border from (44, 80) to
    // (276, 100) and the black inside from (48, 84) to (272, 96).
    fill(g, 0, x1 + 8, y1 + 4, x2 + 8, y2 + 4);
    fill(g, display.panel_colour, x1, y1, x2, y2);
    d.pen_colour = display.text_colour;
    set_rect(g, x1 + 4, y1 + 4, x2 - 4, y2 - 4);
    frame_rect(g);
    fill(g, 0, x1 + 8, y1 + 8, x2 - 8, y2 - 8);
}

void open_window(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    DrawState& d = g.gfx.draw;
    d.box_x1 = x1;
    d.box_y1 = y1;
    d.box_x2 = x2;
    d.box_y2 = y2;
    draw_window(g);
    // draw_window ends on a black fill; without this the text would be black on black.
    d.pen_colour = g.gfx.display.text_colour;
}

bool ask_yes_no(Game& g, const QuestionBox& box) {
    DrawState& d = g.gfx.draw;
    fill(g, 0, box.x1, box.y1, box.x2, box.y2);
    d.pen_colour = g.gfx.display.text_colour;
    set_rect(g, box.x1, box.y1, box.x2, box.y2);
    frame_rect(g);
    draw_text_at(g, box.text_x, box.text_y, box.text);
    present_frame(g);
    return wait_for_answer(g, "YN", kFoldCase) == 'Y';
}

void prompt_insert_disk(Game& g) {
    window_with_text(g, 40, 76, 280, 104, 96, 88, "PUT DISK IN DRIVE");
    press_any_key(g);
    // Wipes both windows, so that the load retried by load_until_done starts on an empty screen.
    g.gfx.draw.pen_colour = 0;
    clear_screen(g);
    present_frame(g);
}

uint8_t press_any_key(Game& g) {
    window_with_text(g, 44, 148, 276, 180, 56, 160, "Press any key to continue.");
    present_frame(g);
    // Flushed after presenting, so keys typed while the window was being drawn are dropped too.
    flush_keyboard(g);
    return wait_key_or_button(g);
}
