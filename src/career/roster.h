// The roster of up to eight pilots and its file PILOTS.LST: the records one after another, no header.
#pragma once

#include <cstdint>

#include "game/pilot_record.h"

struct Game;

inline constexpr char kRosterFileName[] = "PILOTS.LST";
inline constexpr char kRosterTempName[] = "PILOTS.TMP";  // the new roster, until it is complete

// Reads up to eight records; a trailing partial record is not counted. 0 on success, 1 on failure.
uint8_t load_roster(Game& g);
// Writes the pilot_count records as the new PILOTS.LST. 0 on success, 1 on failure (the old file stays).
uint8_t save_roster(Game& g);
// Removes the current pilot, closing the gap; the freed slots become zero. current_pilot then names the
// pilot that followed, or the new last one. An empty roster stays empty.
void delete_current_pilot(Game& g);
// The current pilot's slot, read and updated in place.
PilotRecord& current_pilot_record(Game& g);
