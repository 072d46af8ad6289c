// The roster, the score table, the options and the mission in hand.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "career/mission_state.h"

class StateDump;

struct CareerState {
    MissionState mission;  // the options, the mission in hand and its ending
};

void dump_state(const CareerState& state, StateDump& dump);
