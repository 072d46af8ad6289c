// The keyboard through DOS, never waiting inside a frame: one key at a time and the command keys.
#pragma once

#include <cstdint>

struct Game;

inline constexpr uint8_t kEscKey = 0x1B;
// Clears bit 5 (and bit 7): lower-case letters become capitals.
inline constexpr uint8_t kFoldCase = 0x5F;

// nav_scan := 0, then one look at the keyboard: 0 when no key waits, else its code. An extended key
// comes as 0 and then, at the next call, its scan code.
uint8_t poll_key(Game& g);
// Empties the type-ahead buffer (and drops one further poll).
void flush_keyboard(Game& g);
struct CommandKey {
    uint8_t code;      // 1Bh for Esc and something else for every other key
    bool look_chosen;  // a look key turned the cockpit view: the frame loop sets the new view up
};
// Reads at most one key and carries out its command: fire, pause, sound, joystick threshold, throttle,
// look direction (in a mission's cockpit view only); cursor and keypad keys go to nav_scan, function
// keys to fkey_scan.
CommandKey read_command(Game& g);
// read_command's code alone, for the menus.
uint8_t read_command_key(Game& g);
// Waits for one of the keys in `answers`, comparing each key after `mask`; every other key is ignored.
uint8_t wait_for_answer(Game& g, const char* answers, uint8_t mask);
// Waits for a key, or for joystick button 1 alone (returns 2) when a joystick is in use.
uint8_t wait_key_or_button(Game& g);
