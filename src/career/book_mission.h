// Booking a finished mission: its score, the kills, a medal perhaps, the record and the high scores.
#pragma once

#include <cstdint>

struct Game;

// Called once when a mission ends by its own conditions or in a crash, with the mission's counters at
// their final values. Adds score and kills to the current record, awards at most one medal (with its
// award screen), shows the record screen and enters the pilot in the high-score table.
void book_mission(Game& g);

// The mission's score from Difficulty, the goal and the kills, less 5 for each own-side loss and each
// hit on the own side; never below 0.
int16_t score_mission(const Game& g);
