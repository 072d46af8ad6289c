// The program's entry: the two questions on the text console, the display, the title picture while the
// roster and the score table load, a first pilot if there is none, then the main menu.
#pragma once

#include <cstdint>

struct Game;

// Runs the whole program; it ends only through exit_to_dos.
[[noreturn]] void start_up(Game& g);

// The steps before the title: the joystick question (with calibration on Y) and the display choice.
void ask_start_up_questions(Game& g);
// The seed from the clock, the title picture, the roster and the score table (each retried behind the
// insert-disk prompt until it loads), then the title held for eight seconds.
void show_title_and_load(Game& g);
