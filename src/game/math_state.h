// The random index, the trigonometry caches, the current object's angles and the last distances.
#pragma once

#include <cstdint>

// Six words, in this order.
struct TrigCache {
    int16_t sin_heading = 0;
    int16_t sin_roll = 0;
    int16_t sin_pitch = 0;
    int16_t cos_heading = 0;
    int16_t cos_roll = 0;
    int16_t cos_pitch = 0;
};

struct MathState {
    uint8_t random_index = 0;  // seeded once at start-up from the clock's hundredths
    TrigCache view_trig;       // the player's angles (flight model) or the view's (projection)
    TrigCache object_trig;     // obj_heading, obj_roll, obj_pitch
    // The angles of the object being moved, steered or drawn, set by the caller of trig_of_object.
    uint8_t obj_heading = 0;  // player's sense
    int8_t obj_roll = 0;
    int8_t obj_pitch = 0;
    // Results of the last distance.
    uint16_t dist_flat = 0;
    uint16_t dist_3d = 0;
};
