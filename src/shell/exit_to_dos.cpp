/*
 * Puts the speaker, the timer vector and the screen back in turn, then unwinds the stack instead
 * of returning.
 */
#include "shell/exit_to_dos.h"

#include "game/game.h"
#include "platform/sound.h"

namespace {
constexpr uint8_t kTextMode80x25 = 2;
}

void exit_to_dos(Game& g) {
    speaker_off(g);
    g.pc.dos_set_vector(kTimerTickVector, TickVector{});  // F000:FF53, the ROM's own return
    g.pc.bios_set_mode(kTextMode80x25);
    throw ProgramExit{};
}
