// All of the game's state: one plain struct per subsystem, on one emulated PC.
// A test builds a fresh Game on a fresh Pc; nothing else is global.
#pragma once

#include "career/career_state.h"
#include "gfx/gfx_state.h"
#include "math/math_state.h"
#include "pc/pc.h"
#include "platform/platform_state.h"
#include "shell/shell_state.h"
#include "sim/world_state.h"
#include "view/view_state.h"

class StateDump;

struct Game {
    explicit Game(Pc& machine) : pc(machine) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Pc& pc;
    ShellState shell;
    PlatformState platform;
    GfxState gfx;
    MathState math;
    WorldState world;
    ViewState view;
    CareerState career;
};

// The program leaves through exit_to_dos, which throws this once its steps are done; main catches it.
struct ProgramExit {};

// The whole state as one JSON object, each subsystem's variables under their own names.
void dump_game(const Game& game, StateDump& dump);
// What a mission frame changes (the loop's counters, keys, random index and the world), without the
// pictures and the career: one line of a frame-by-frame trace.
void dump_frame_trace(const Game& game, StateDump& dump);
