// The random index and the trigonometry caches.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

class StateDump;

struct MathState {
};

void dump_state(const MathState& state, StateDump& dump);
