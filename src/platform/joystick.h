// The analogue joystick on the game port, turned into the cursor and keypad codes of the keyboard.
#pragma once

#include <cstdint>

struct Game;

namespace joystick {
inline constexpr uint8_t kAxisX = 1, kAxisY = 2, kButtons = 3;
// Button readings: 1 means released.
inline constexpr uint16_t kNoButton = 3, kButton1Only = 2;
}  // namespace joystick

// An axis as a count of port reads (0 when nothing answers within 65,536 reads), or the stick's two
// buttons, debounced, as bits 0 and 1.
uint16_t read_joystick(Game& g, uint8_t stick, uint8_t what);
// Takes joystick 1's present position as its centre.
void calibrate_joystick(Game& g);
// Sets nav_scan from the stick's deflection beyond joystick_threshold; a stick at rest leaves it alone.
void joystick_direction(Game& g, uint8_t stick);
// In the menus: the direction, and button 1 alone as fire, held off for a second so one press selects once.
void joystick_menu_select(Game& g);
