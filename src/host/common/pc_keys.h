// The PC's US keyboard: what the BIOS puts in the type-ahead buffer for a key at a given position with
// the shift keys and lock states of the moment. Both fronts type through it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/keyboard.h"

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool caps_lock = false;
    bool num_lock = false;
};

// A key by its place on the keyboard: its set-1 scan code, and whether it is on the numeric keypad
// (the keypad's digits and point share their scan codes with the separate cursor keys).
struct PcKey {
    uint8_t scan = 0;
    bool keypad = false;
};

// A key pressed from outside the keyboard's own keys (a binding): its place, and the shift or NumLock its
// name asks for on top of the keyboard's state of the moment (a capital letter, a keypad digit).
struct PcKeyPress {
    PcKey key;
    bool shift = false;
    bool num_lock = false;
};

// The stroke the BIOS stores for the key, or nothing (a shift key, or a combination without a code).
std::optional<KeyStroke> key_stroke(PcKey key, KeyModifiers modifiers);

// A key named in a script: a printable character as itself ("a", "A", "7", "[", "+"), or one of
// Esc Enter Space Backspace Tab F1..F10 Up Down Left Right Home End PgUp PgDn Ins Del Kp0..Kp9 KpMinus
// KpPlus KpStar (any case), optionally after "Shift+" or "Ctrl+". Nothing when the name is unknown.
std::optional<KeyStroke> named_key_stroke(std::string_view name);
// A key named as in a script, without "Shift+" or "Ctrl+" (so "A" is the a key with shift).
std::optional<PcKeyPress> named_key_press(std::string_view name);
// The stroke that types the character c (its key, with shift when the character needs it).
std::optional<KeyStroke> character_key_stroke(char c);
