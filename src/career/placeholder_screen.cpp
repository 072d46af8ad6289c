/*
 * Shows a title in a window and waits for a key.
 */
#include "career/placeholder_screen.h"

#include "gfx/display.h"
#include "gfx/text.h"
#include "shell/dialogs.h"
#include "shell/game.h"

uint8_t placeholder_screen(Game& g, const char* title) {
    DrawState& d = g.gfx.draw;
    d.pen_colour = g.gfx.display.text_colour;
    clear_screen(g);
    d.box_x1 = 44;
    d.box_y1 = 72;
    d.box_x2 = 276;
    d.box_y2 = 104;
    draw_window(g);
    d.pen_colour = g.gfx.display.text_colour;
    // Row 88 is midway between the window's edges, 72 and 104.
    d.cursor_y = 88;
    draw_text_centred(g, title);
    return press_any_key(g);
}
