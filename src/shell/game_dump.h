// The game's state as JSON: each subsystem's variables under their own names.
#pragma once

#include <cstdint>

#include "game/game.h"

class StateDump;

// The whole state as one JSON object.
void dump_game(const Game& game, StateDump& dump);
// What a mission frame changes (the loop's counters, keys, random index and the world), without the
// pictures and the career: one line of a frame-by-frame trace. `Out` is a StateDump, or a StateHash or
// TraceFields (shell/state_hash.h), which take the same fields in the same order.
template <class Out>
void dump_frame_trace(const Game& game, Out& out);
// The 64-bit hash of the fields dump_frame_trace writes (StateHash).
uint64_t frame_trace_hash(const Game& game);

// Each subsystem's part, written as fields of the object being written. The parts of the trace take any
// of its writers.
template <class Out>
void dump_state(const ShellState& state, Out& out);
template <class Out>
void dump_state(const PlatformState& state, Out& out);
template <class Out>
void dump_state(const MathState& state, Out& out);
template <class Out>
void dump_state(const WorldState& state, Out& out);
template <class Out>
void dump_state(const CombatTurn& state, Out& out);
void dump_state(const GfxState& state, StateDump& dump);
void dump_state(const ViewState& state, StateDump& dump);
void dump_state(const CareerState& state, StateDump& dump);
void dump_state(const MissionState& state, StateDump& dump);
void dump_state(const EnlistState& state, StateDump& dump);
void dump_state(const BookingState& state, StateDump& dump);
