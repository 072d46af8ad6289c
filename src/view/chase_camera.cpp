/*
 * Loads the aircraft's attitude, its heading shifted, into the shared object angles, has
 * trig_of_object refresh object_trig from them, and steps back from the aircraft's position along
 * that direction.
 */
#include "view/chase_camera.h"

#include "game/game.h"
#include "math/motion_step.h"
#include "math/scale.h"
#include "math/trig_cache.h"
#include "math/wrap.h"

namespace {
constexpr uint8_t kOffTail = 16;

// v halved toward minus infinity, then doubled chase_zoom times.
int16_t zoomed_half(int16_t v, uint8_t zoom) {
    // With v = -127 the half is -64, and zoom 2 makes it -256; the mask keeps the shift below 16.
    return wrap_s16((v >> 1) * (1 << (zoom & 15)));
}
}  // namespace

void place_chase_camera(Game& g) {
    const PlayerFlight& f = g.world.flight;
    MathState& m = g.math;
    m.obj_heading = wrap_u8(f.heading + kOffTail);
    m.obj_pitch = f.pitch;
    m.obj_roll = f.roll;
    trig_of_object(g);
    const TrigCache& t = m.object_trig;
    const uint8_t zoom = g.platform.chase_zoom;
    // Negative in level flight, so adding it along the heading's cosine moves behind the aircraft;
    // z runs against the sine and takes it negated.
    const int16_t back = zoomed_half(neg_s16(t.cos_pitch), zoom);
    const int16_t up = climb_along(zoomed_half(t.sin_pitch, zoom), t.cos_pitch, as_unsigned(f.pitch));
    ViewState& v = g.view;
    v.chase_x = add_s16(f.pos_x, scale(back, t.cos_heading));
    v.chase_z = add_s16(f.pos_z, scale(neg_s16(back), t.sin_heading));
    v.chase_alt = add_s16(f.altitude, up);
}
