// The graphics core's state: DisplayConfig, DrawState and the CGA back buffer.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

class StateDump;

struct GfxState {
};

void dump_state(const GfxState& state, StateDump& dump);
