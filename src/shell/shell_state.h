// Start-up answers, menu marker and mission-loop state.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

class StateDump;

struct ShellState {
};

void dump_state(const ShellState& state, StateDump& dump);
