/*
 * Copies a view's rectangles into the game state, the world bounds to g.view and the clip bounds
 * to the draw state, independently.
 */
#include "view/view_windows.h"

#include "game/game.h"

void set_view_window(Game& g, const ViewWindows& w) {
    g.view.view_left = w.view_left;
    g.view.view_right = w.view_right;
    g.view.view_top = w.view_top;
    g.view.view_bottom = w.view_bottom;
}

void set_clip_window(Game& g, const ViewWindows& w) {
    DrawState& d = g.gfx.draw;
    d.clip_left = w.clip_left;
    d.clip_right = w.clip_right;
    d.clip_top = w.clip_top;
    d.clip_bottom = w.clip_bottom;
}
