// What the desktop around the window is like.
#pragma once

#include <SDL.h>

// False only on an X server that runs no window manager (nobody would act on a fullscreen request there,
// so the front covers the display itself).
bool window_manager_runs(SDL_Window* window);
