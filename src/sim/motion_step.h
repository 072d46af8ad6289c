// One straight step along a pitch: the horizontal part and the change of altitude.
#pragma once

#include <cstdint>

#include "game/math_state.h"
#include "math/scale.h"
#include "math/wrap.h"

struct MotionStep {
    int16_t horizontal;
    int16_t climb;
};

// `reach` is the length of the step (a quarter of the speed). A climb gains reach x sin; a dive loses
// only reach x sin x cos, so straight down (pitch 64) goes nowhere.
constexpr MotionStep motion_step(int16_t reach, const TrigCache& trig, uint8_t pitch) {
    const int16_t horizontal = scale(reach, trig.cos_pitch);
    int16_t climb = scale(neg_s16(reach), trig.sin_pitch);
    if (pitch <= 64) {
        climb = scale(climb, trig.cos_pitch);
    } else if (pitch <= 128) {
        climb = scale(neg_s16(climb), trig.cos_pitch);
    }
    return {horizontal, climb};
}
