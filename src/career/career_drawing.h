// Drawing steps the career screens share: a stored name, the tick mark and a nation's badge.
#pragma once

#include <cstdint>

#include "game/pilot_record.h"

struct Game;

// A pilot's name at (x, y); a damaged name with no zero is cut at the end of its field.
void write_name_at(Game& g, int16_t x, int16_t y, const PilotRecord& pilot);
// The tick mark with its anchor at (x, y).
void draw_tick_mark(Game& g, int16_t x, int16_t y);
// The roundel for bit 0 of nation clear, the cross for it set, anchored at (x, y).
void draw_nation_badge(Game& g, uint8_t nation, int16_t x, int16_t y);
