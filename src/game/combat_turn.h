// The turn of the opponent being steered, and the probe a bullet or a burst is tested with.
#pragma once

#include <cstdint>

struct CombatTurn {
    // The opponent whose turn it is (its angles are obj_heading, obj_roll, obj_pitch of the math state).
    int16_t cur_x = 0;
    int16_t cur_alt = 0;
    int16_t cur_z = 0;
    uint8_t shooter_side = 0;
    uint8_t shooter_skill = 0;  // 0..3
    uint16_t shooter_gun = 0;   // rounds in the low byte, side_skill in the high byte
    uint8_t hit_size = 0;       // half-size of the hit box of a bullet: 64 + 8 per skill level
    uint16_t nearest_distance = 0;
    uint8_t nearest_target = 0;  // slot in object_table; kept when a search finds nothing
    // The point a bullet or burst is tested at, and what the last test found.
    int16_t probe_x = 0;
    int16_t probe_alt = 0;
    int16_t probe_z = 0;
    uint8_t hit_found = 0;
    uint8_t struck_enemy = 0;  // the struck record is not of the player's nation
    uint8_t struck_low = 0;    // ... and was left at life 56 or less
};
