// The select screen: the roster listed with badges, Del to remove a pilot, fire to make one current.
#pragma once

#include <cstdint>

struct Game;

// 1Bh when left with Esc (the marked pilot stays current, nothing is saved); otherwise the key that chose
// the marked pilot, after the roster was saved once. An empty roster (from the start or after Del) opens
// the enlist screen instead, whose result is returned.
uint8_t select_screen(Game& g);
