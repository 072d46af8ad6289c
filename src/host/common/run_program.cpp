#include "host/common/run_program.h"

#include "game/game.h"
#include "host/common/front.h"
#include "host/common/game_folders.h"
#include "pc/pc.h"
#include "shell/exit_to_dos.h"
#include "shell/start_up.h"

int run_program(Front& front, const GameFolders& folders) {
    Pc pc(front);
    use_game_folders(pc, folders);
    Game game(pc);
    front.attach(game);
    try {
        start_up(game);
    } catch (const ProgramExit&) {
        // the program's own way out
    } catch (const PcPowerOff&) {
        // the front stopped the program: it leaves by its exit steps all the same
        front.stopping(game);
        try {
            exit_to_dos(game);
        } catch (const ProgramExit&) {
        }
    }
    return front.finish(game);
}
