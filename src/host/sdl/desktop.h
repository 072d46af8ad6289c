// What the desktop around the window is like.
#pragma once

#include <SDL.h>

// False only on an X server that runs no window manager (nobody would act on a fullscreen request there,
// so the front covers the display itself).
bool window_manager_runs(SDL_Window* window);

// Before the window system starts: the window reads the keyboard by key position and never composes text,
// so the X input method's table of compositions (thousands of lines, several milliseconds of reading before
// the first picture) is not read.
void skip_text_composition();
