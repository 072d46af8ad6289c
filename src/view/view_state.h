// The view window, view angles and the draw list.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

class StateDump;

struct ViewState {
};

void dump_state(const ViewState& state, StateDump& dump);
