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

// The climb rule of every motion along a pitch (positive nose down): a rise of `rise` (reach x sin) is
// kept whole while the nose is up, scaled by the cosine from level to straight down (pitch 0..64) and
// turned round and scaled from there to upside down (65..128), so straight down goes nowhere.
constexpr int16_t climb_along(int16_t rise, int16_t cos_pitch, uint8_t pitch) {
    if (pitch <= 64) return scale(rise, cos_pitch);
    if (pitch <= 128) return scale(neg_s16(rise), cos_pitch);
    return rise;
}

// `reach` is the length of the step (a quarter of the speed).
constexpr MotionStep motion_step(int16_t reach, const TrigCache& trig, uint8_t pitch) {
    return {scale(reach, trig.cos_pitch),
            climb_along(scale(neg_s16(reach), trig.sin_pitch), trig.cos_pitch, pitch)};
}
