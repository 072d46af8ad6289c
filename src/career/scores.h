// The high-score table's file SCORES.LST: the 256 bytes of the table, nothing else.
#pragma once

#include <cstdint>

struct Game;

inline constexpr char kScoresFileName[] = "SCORES.LST";
inline constexpr char kScoresTempName[] = "SCORES.TMP";  // the new table, until it is complete
inline constexpr uint16_t kScoreTableBytes = 256;

// Reads up to 256 bytes over score_table; a shorter file leaves the rest as it was. 0 on success, 1 on
// failure.
uint8_t load_scores(Game& g);
// Writes all 256 bytes as the new SCORES.LST. 0 on success, 1 on failure (the old file stays).
uint8_t save_scores(Game& g);
