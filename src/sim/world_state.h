// The world tables, the player's flight and the combat flags and counters.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

class StateDump;

struct WorldState {
};

void dump_state(const WorldState& state, StateDump& dump);
