// One run of the program on a front: the PC and the game built on it, start-up until the program leaves by
// its own exit or, when the front stops it, through its exit steps all the same.
#pragma once

class Front;
struct GameFolders;

// The PC's files in `folders`. The front's exit status (Front::finish).
int run_program(Front& front, const GameFolders& folders);
