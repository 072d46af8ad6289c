// The main menu: five items with a tick mark moved by the cursor keys or the joystick, each leading to a
// career screen or a mission; Esc asks whether to leave for DOS.
#pragma once

#include <cstdint>

struct Game;

// Runs the menu for ever: every screen it calls comes back to a full redraw; it ends only through
// exit_to_dos.
[[noreturn]] void main_menu(Game& g);
// One visit: the menu drawn from scratch, the selection, then the chosen screen or the exit question.
void main_menu_once(Game& g);
// The menu drawn from scratch and presented, with the tick mark on the first item.
void draw_main_menu(Game& g);
// The exit question over whatever the back buffer holds: Y leaves through exit_to_dos, N returns
// (the caller then goes back to the top of the main menu).
void confirm_exit(Game& g);
