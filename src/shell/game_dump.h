// The game's state as JSON: each subsystem's variables under their own names.
#pragma once

#include "game/game.h"

class StateDump;

// The whole state as one JSON object.
void dump_game(const Game& game, StateDump& dump);
// What a mission frame changes (the loop's counters, keys, random index and the world), without the
// pictures and the career: one line of a frame-by-frame trace.
void dump_frame_trace(const Game& game, StateDump& dump);

// Each subsystem's part, written as fields of the object being written.
void dump_state(const ShellState& state, StateDump& dump);
void dump_state(const PlatformState& state, StateDump& dump);
void dump_state(const GfxState& state, StateDump& dump);
void dump_state(const MathState& state, StateDump& dump);
void dump_state(const WorldState& state, StateDump& dump);
void dump_state(const CombatTurn& state, StateDump& dump);
void dump_state(const ViewState& state, StateDump& dump);
void dump_state(const CareerState& state, StateDump& dump);
void dump_state(const MissionState& state, StateDump& dump);
void dump_state(const EnlistState& state, StateDump& dump);
void dump_state(const BookingState& state, StateDump& dump);
