/*
 * Takes world points to the screen in two steps: to_view_space_of subtracts the camera and rotates
 * by heading, then roll, then pitch, and project_point_of divides by the depth. Both steps need
 * the same cache, since each changes a sign when the roll is upside down.
 */
#include "math/view_space.h"

#include "game/game.h"
#include "math/scale.h"
#include "math/wrap.h"

bool view_inverted(const TrigCache& trig) {
    return trig.cos_roll < 0;
}

ViewPoint to_view_space_of(const TrigCache& t, WorldPoint p, WorldPoint camera) {
    const int16_t x = sub_s16(p.x, camera.x);
    const int16_t y = sub_s16(p.alt, camera.alt);
    const int16_t z = sub_s16(p.z, camera.z);
    const int16_t a = sub_s16(scale(x, t.cos_heading), scale(z, t.sin_heading));
    const int16_t e = add_s16(scale(x, t.sin_heading), scale(z, t.cos_heading));
    const int16_t vx = add_s16(scale(a, t.cos_roll), scale(y, t.sin_roll));
    const int16_t roll_term = scale(a, t.sin_roll);
    const int16_t b = view_inverted(t) ? add_s16(scale(y, t.cos_roll), roll_term)
                                       : sub_s16(scale(y, t.cos_roll), roll_term);
    const int16_t vz = sub_s16(scale(e, t.cos_pitch), scale(b, t.sin_pitch));
    const int16_t vy = add_s16(scale(e, t.sin_pitch), scale(b, t.cos_pitch));
    return {vx, vy, vz};
}

ViewPoint to_view_space(const Game& g, WorldPoint p) {
    return to_view_space_of(g.math.view_trig, p, {g.view.camera_x, g.view.camera_alt, g.view.camera_z});
}

namespace {
// v halved toward minus infinity, times 256, over the depth d; a coordinate far out to the side takes
// the divisor |v| / 128 + extra, which keeps the quotient below 16384 in size.
int16_t perspective(int16_t v, int16_t depth, int32_t extra) {
    const int32_t size = magnitude16(v);
    int32_t d = depth;
    // With v = 1000, depth 2 and extra 1, 1000 exceeds 256, so d becomes 7 + 1 = 8 and the result
    // is 500 * 256 / 8 = 16000.
    if (size > 128 * d) d = size / 128 + extra;
    return static_cast<int16_t>((static_cast<int32_t>(v >> 1) * 256) / d);
}
}  // namespace

ScreenPoint project_point_of(const TrigCache& trig, ViewPoint v) {
    // Depths below 1 end here, so perspective never divides by zero.
    if (v.vz < 1) return {false, 0, 0};
    const int16_t sx = add_s16(160, perspective(v.vx, v.vz, 1));
    int16_t q = perspective(v.vy, v.vz, 2);
    if (view_inverted(trig)) q = neg_s16(q);
    return {true, sx, sub_s16(95, q)};
}

ScreenPoint project_point(const Game& g, ViewPoint v) {
    return project_point_of(g.math.view_trig, v);
}
