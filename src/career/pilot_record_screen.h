// The current pilot's record: uniform, name, score, kills and medals.
#pragma once

#include <cstdint>

struct Game;

// For now a plain screen that returns the key that closed it (1Bh for Esc).
uint8_t pilot_record_screen(Game& g);
