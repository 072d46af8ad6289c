// Keyboard, joystick, clock snapshot and sound flags.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

class StateDump;

struct PlatformState {
};

void dump_state(const PlatformState& state, StateDump& dump);
