/*
 * Writes the state as one unnamed JSON object, in full or cut down to the four parts a trace
 * needs, by calling the subsystems' dump_state overloads in a fixed order.
 */
#include "shell/game.h"

#include "shell/state_dump.h"

void dump_game(const Game& game, StateDump& dump) {
    dump.begin_object();
    dump_state(game.shell, dump);
    dump_state(game.platform, dump);
    dump_state(game.gfx, dump);
    dump_state(game.math, dump);
    dump_state(game.world, dump);
    dump_state(game.view, dump);
    dump_state(game.career, dump);
    dump.end_object();
}

void dump_frame_trace(const Game& game, StateDump& dump) {
    dump.begin_object();
    dump_state(game.shell, dump);
    dump_state(game.platform, dump);
    dump_state(game.math, dump);
    dump_state(game.world, dump);
    dump.end_object();
}
