// The frame's projected objects, ordered far to near and drawn in that order.
#pragma once

struct Game;

// Descending depth (the size class takes no part); equal depths keep the order they were walked in.
void sort_draw_list(Game& g);
// Every entry up to the terminator, at its depth shifted right by its size class: a balloon is drawn as
// if half as far, a cloud as if an eighth as far.
void render_draw_list(Game& g);
