// The pilot's kills as tally marks on the panel's kill board.
#pragma once

struct Game;

// Up to 40 marks, ten to a row, every fifth struck across the four before it.
void draw_kill_tally(Game& g);
