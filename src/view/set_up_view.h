// The fixed part of the screen for the chosen cockpit view, drawn once when the view is chosen.
#pragma once

struct Game;

// Clears the screen and draws what stays around the world for look_direction (the front's upper wing,
// ribs, panel and kill tally; the side rims; the rear rim), and sets the view and clip windows.
void set_up_view(Game& g);
