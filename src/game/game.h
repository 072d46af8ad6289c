// All of the game's state: one plain struct per subsystem, on one emulated PC.
// A test builds a fresh Game on a fresh Pc; nothing else is global.
#pragma once

#include "game/career_state.h"
#include "game/gfx_state.h"
#include "game/math_state.h"
#include "game/overlay_cache.h"
#include "game/platform_state.h"
#include "game/shell_state.h"
#include "game/view_state.h"
#include "game/world_state.h"
#include "pc/pc.h"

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
    OverlayCache overlays;  // what the fixed pictures of the views write, kept to draw them faster
};

// The program leaves through exit_to_dos, which throws this once its steps are done; main catches it.
struct ProgramExit {};
