// Sky and ground: the view window painted in two colours either side of a horizon line that tilts with
// the view's roll and moves with its pitch.
#pragma once

struct Game;

// Repaints the whole view window from view_roll, view_pitch, horizon_cos and horizon_sin.
void draw_horizon(Game& g);
