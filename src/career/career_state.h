// The roster, the score table, the options and the mission in hand.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

class StateDump;

struct CareerState {
};

void dump_state(const CareerState& state, StateDump& dump);
