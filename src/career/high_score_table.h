// Entering the current pilot in the high-score table after a booked mission.
#pragma once

struct Game;

// Ranks the current pilot by total_score, then pilot_kills, writes his whole record at his rank (over his
// own entry there, or pushing the lower ranks down), removes an older entry of his further down, then
// saves SCORES.LST. A failed save is ignored: the old file stays and the table in memory is right.
void enter_high_score(Game& g);
