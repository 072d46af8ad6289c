// One frame of the view into the back buffer: the world through the window of the current view, and
// what the view draws over it.
#pragma once

struct Game;

void compose_view(Game& g);
