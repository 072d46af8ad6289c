// The keyboard through DOS, never waiting inside a frame: one key at a time, the command keys, and the
// function keys of the mission loop.
#pragma once

#include <cstdint>

struct Game;

inline constexpr uint8_t kEscKey = 0x1B;

// nav_scan := 0, then one look at the keyboard: 0 when no key waits, else its code. An extended key
// comes as 0 and then, at the next call, its scan code.
uint8_t poll_key(Game& g);
// Empties the type-ahead buffer (and drops one further poll).
void flush_keyboard(Game& g);
// Reads at most one key and carries out its command: fire, pause, sound, joystick threshold, throttle,
// look direction; cursor and keypad keys go to nav_scan, function keys to fkey_scan.
// Returns 1Bh for Esc and something else for every other key.
uint8_t read_command_key(Game& g);
// Waits for a key, or for joystick button 1 alone (returns 2) when a joystick is in use.
uint8_t wait_key_or_button(Game& g);
// The view and quit keys F1..F4 and F10, once per mission frame.
void handle_function_keys(Game& g);
