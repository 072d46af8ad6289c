#include "view/compose_view.h"

#include "data/image_areas.h"
#include "game/game.h"
#include "game/platform_state.h"
#include "gfx/text.h"
#include "math/trig.h"
#include "math/wrap.h"
#include "view/cockpit_art.h"
#include "view/horizon.h"
#include "view/instruments.h"
#include "view/kill_tally.h"
#include "view/object_pass.h"
#include "view/object_pictures.h"
#include "view/overlay.h"
#include "view/picture_choice.h"
#include "view/view_windows.h"

namespace {

constexpr uint8_t kOutsideLookAngle = 0x50;  // 16 units off the direction of flight, as the chase camera
constexpr uint16_t kOwnAircraftPicture = 29;
constexpr uint16_t kOwnAircraftDistance = 128;
constexpr int16_t kMessageRow = 112;

// The pieces drawn over the world in every frame of a view are merged from what they write.
void draw_cockpit_overlay(Game& g, uint16_t position, int16_t x, int16_t y, bool mirrored = false) {
    draw_fixed_span_image(g, image_area::kCockpit, position, x, y, mirrored);
}

// The view looks along the aircraft's own attitude: the roll's cosine and sine as the flight model
// left them in view_trig this frame.
void look_with_the_aircraft(Game& g) {
    ViewState& v = g.view;
    const PlayerFlight& f = g.world.flight;
    v.horizon_cos = g.math.view_trig.cos_roll;
    v.horizon_sin = g.math.view_trig.sin_roll;
    v.view_roll = as_unsigned(f.roll);
    v.view_pitch = as_unsigned(f.pitch);
}

void set_horizon_trig(ViewState& v) {
    v.horizon_cos = cos8(v.view_roll);
    v.horizon_sin = sin8(v.view_roll);
}

void draw_world(Game& g) {
    draw_horizon(g);
    draw_objects(g);
}

void compose_outside(Game& g) {
    PlatformState& p = g.platform;
    p.look_direction = look::kFront;
    p.look_angle = kOutsideLookAngle;
    set_clip_window(g, outside_windows);
    set_view_window(g, outside_windows);
    look_with_the_aircraft(g);
    draw_world(g);
    // The world turns around the aircraft, which is drawn the same whatever its attitude.
    const uint16_t own_bank = flying_for_germany(g) ? bank::kGermanAircraft : bank::kBritishAircraft;
    draw_fixed_plain_picture(g, bank_area(own_bank), kOwnAircraftPicture, 160, 100,
                             static_cast<uint16_t>(kOwnAircraftDistance << (p.chase_zoom & 3)));
}

void draw_propeller(Game& g) {
    ViewState& v = g.view;
    const auto& frames = data_area_pictures.propeller;
    const uint16_t frame = v.propeller_frame == 1   ? frames[0]
                           : v.propeller_frame == 2 ? frames[1]
                                                    : frames[2];
    if (v.propeller_frame != 1 && v.propeller_frame != 2) v.propeller_frame = 0;
    draw_fixed_span_image(g, image_area::kDataArea, frame, 160, 82, false);
    v.propeller_frame = wrap_u8(v.propeller_frame + 1);
}

// The first message that applies, one per frame.
const char* combat_message(const CombatState& c) {
    if (c.collision_timer != 0) return "COLLISION!";
    if (c.kill_scored != 0) return "GOT'EM";
    if (c.hit_scored != 0) return "HIT!";
    if (c.player_hit != 0) return "YOU'RE HIT!";
    return nullptr;
}

void compose_front(Game& g) {
    look_with_the_aircraft(g);
    draw_fuel_gauge(g);
    draw_throttle_gauge(g);
    draw_compass(g);
    draw_altimeter(g);
    draw_airspeed(g);
    draw_kill_tally(g);
    draw_world(g);
    draw_propeller(g);
    draw_cockpit_overlay(g, cockpit_pictures.strut_left, 44, 73);
    draw_cockpit_overlay(g, cockpit_pictures.strut_right, 279, 73);
    if (g.platform.fire_pressed != 0 && g.world.flight.ammo != 0) {
        const bool even = (g.shell.frame_count & 1) == 0;
        draw_cockpit_overlay(g, even ? cockpit_pictures.gun_flash_1 : cockpit_pictures.gun_flash_2, 160, 98);
    }
    draw_cockpit_overlay(g, cockpit_pictures.gun_sight, 160, 104);

    // Messages raised while looking elsewhere wait for the next forward-view frame.
    CombatState& c = g.world.combat;
    if (const char* message = combat_message(c)) {
        g.gfx.draw.pen_colour = g.gfx.display.text_colour;
        g.gfx.draw.cursor_y = kMessageRow;
        draw_text_centred(g, message);
    }
    c.kill_scored = 0;
    c.hit_scored = 0;
    c.player_hit = 0;
    if (c.collision_timer != 0) --c.collision_timer;
}

// Looking sideways the aircraft's pitch becomes the view's roll and its bank the view's pitch.
void compose_side(Game& g, bool right) {
    ViewState& v = g.view;
    const PlayerFlight& f = g.world.flight;
    const uint8_t roll = as_unsigned(f.roll);
    const uint8_t pitch = as_unsigned(f.pitch);
    v.view_roll = right ? pitch : wrap_u8(-pitch);
    v.view_pitch = right ? wrap_u8(-roll) : roll;
    if (v.view_pitch >= 0x41 && v.view_pitch <= 0xBF) {
        // The line of sight points beyond the vertical: reflect it back.
        v.view_pitch = wrap_u8(0x80 - v.view_pitch);
        v.view_roll = right ? wrap_u8(0x80 - pitch) : wrap_u8(0x80 + pitch);
    }
    set_horizon_trig(v);
    draw_world(g);
    const uint16_t wing =
        flying_for_germany(g) ? cockpit_pictures.side_wing_german : cockpit_pictures.side_wing_british;
    draw_cockpit_overlay(g, wing, 160, 75, !right);
}

void compose_back(Game& g) {
    ViewState& v = g.view;
    v.view_roll = wrap_u8(-as_unsigned(g.world.flight.roll));
    set_horizon_trig(v);
    v.view_pitch = wrap_u8(-as_unsigned(g.world.flight.pitch));
    draw_world(g);
    const CockpitPictures& c = cockpit_pictures;
    draw_cockpit_overlay(g, flying_for_germany(g) ? c.tail_unit_german : c.tail_unit_british, 160, 118);
}

}  // namespace

void compose_view(Game& g) {
    if (g.platform.outside_view != 0) return compose_outside(g);
    switch (g.platform.look_direction) {
        case look::kFront:
            return compose_front(g);
        case look::kRight:
            return compose_side(g, true);
        case look::kBack:
            return compose_back(g);
        default:
            return compose_side(g, false);
    }
}
