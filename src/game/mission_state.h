// The options chosen on the OPTIONS screen, the mission in hand and how it is ending.
#pragma once

#include <cstdint>

struct MissionState {
    // Kept for the whole run, for every pilot.
    uint16_t difficulty = 0;   // 0 (Easy) to 160 (Hard) in steps of 8
    uint16_t cloud_cover = 0;  // 0 (None) to 160 (Many) in steps of 16
    uint8_t clouds_on = 0;     // clouds are drawn in flight
    uint16_t cloud_count = 7;  // clouds the set-up builds, 2 to 20 once chosen

    uint8_t mission_number = 0;  // 0..4 British, 5..9 German

    // The ending: chosen once, shown for a while, then booked.
    uint8_t mission_success = 0;
    uint16_t mission_over_timer = 0;   // frames of the countdown left; 0 while nothing is chosen
    uint8_t mission_over_message = 0;  // which of mission_over_reasons is shown
    uint8_t mission_over = 0;          // the countdown has run out: book the mission
};

// Writes the fields into the object being dumped, each under its own name.
