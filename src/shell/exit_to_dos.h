// The program's only way out.
#pragma once

struct Game;

// Speaker off, the timer-tick vector back to the ROM's default, text mode; then ends the program by
// throwing ProgramExit.
[[noreturn]] void exit_to_dos(Game& g);
