// The roster, the score table, the options and the mission in hand.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "game/mission_state.h"
#include "game/pilot_record.h"
#include "game/screens_state.h"

inline constexpr uint8_t kRosterSlots = 8;
inline constexpr uint8_t kScoreRanks = 6;

// The high-score table as kept in SCORES.LST: six ranked records, then two slots the game keeps zero.
struct ScoreTable {
    std::array<PilotRecord, kScoreRanks> ranks{};  // rank 1 first; a name starting with 0 is an empty rank
    std::array<PilotRecord, 2> reserved{};
};

struct CareerState {
    // Pilots in the order they enlisted; every slot from pilot_count on is all zero.
    std::array<PilotRecord, kRosterSlots> roster{};
    uint8_t pilot_count = 0;
    uint16_t current_pilot = 0;  // 0 when the roster is empty
    ScoreTable score_table{};
    MissionState mission;  // the options, the mission in hand and its ending
    EnlistState enlist;
    BookingState booking;
};
