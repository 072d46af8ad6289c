#include "view/object_pass.h"

#include "game/game.h"
#include "gfx/rect.h"
#include "math/distance.h"
#include "math/random.h"
#include "math/trig_cache.h"
#include "math/view_space.h"
#include "math/wrap.h"
#include "view/chase_camera.h"
#include "view/draw_list.h"
#include "view/picture_choice.h"

namespace {

constexpr uint16_t kRangeBase = 1023;
// An object this far from the camera along x or z is brought back to 768 units from the player.
constexpr uint16_t kRecycleDistance = 1152;
constexpr int16_t kRecycleOffset = 768;
constexpr uint16_t kCloudRadius = 256;
constexpr uint16_t kCollisionDistance = 8;
constexpr uint8_t kCollisionFrames = 6;

enum class Axis { kX, kZ };

// 1023 for aircraft and effects, twice that for balloons, eight times for clouds.
uint16_t range_of(uint8_t kind_code) {
    const unsigned shift = kind_code & 0x3F;
    return shift < 16 ? static_cast<uint16_t>(kRangeBase << shift) : 0;
}

// 768 units ahead of or behind the player along the axis, and the low byte moved on by the random byte
// without carrying into the high byte.
int16_t recycled_position(Game& g, int16_t player_position) {
    const uint8_t r = random_byte(g);
    const int16_t moved =
        (r & 1) == 0 ? add_s16(player_position, kRecycleOffset) : sub_s16(player_position, kRecycleOffset);
    const uint16_t word = as_unsigned(moved);
    return as_signed(static_cast<uint16_t>((word & 0xFF00) | wrap_u8(word + r)));
}

// The range test of one horizontal axis: true when the object is within range. Out of range and far
// enough, it is moved back near the player if `may_move`; either way it is not drawn this frame.
bool within_range_along(Game& g, WorldObject& r, Axis axis, uint16_t range, bool may_move) {
    int16_t& position = axis == Axis::kX ? r.x : r.z;
    const int16_t camera = axis == Axis::kX ? g.view.camera_x : g.view.camera_z;
    const uint16_t apart = magnitude16(sub_s16(position, camera));
    if (apart < range) return true;
    if (apart >= kRecycleDistance && may_move) {
        const PlayerFlight& f = g.world.flight;
        position = recycled_position(g, axis == Axis::kX ? f.pos_x : f.pos_z);
    }
    return false;
}

// Sets the player's strength to 0..46 from two random bytes and starts the COLLISION! message.
void collide(Game& g) {
    const uint8_t r1 = random_byte(g);
    const uint8_t r2 = random_byte(g);
    player_object(g.world).life = static_cast<uint8_t>((r1 & 0x1F) + (r2 & 0x0F));
    g.world.combat.collision_timer = kCollisionFrames;
}

enum class Verdict { kNext, kEndWalk };

Verdict project_record(Game& g, WorldObject& r, bool object_table) {
    ViewState& v = g.view;
    const uint16_t range = range_of(r.kind);
    if (!within_range_along(g, r, Axis::kX, range, true)) return Verdict::kNext;
    if (!within(r.alt, v.camera_alt, range)) return Verdict::kNext;
    if (!within_range_along(g, r, Axis::kZ, range, (r.kind & 1) == 0)) return Verdict::kNext;
    if (r.kind == kind::kBalloon) g.world.combat.flak_armed = 1;

    const int16_t dalt = sub_s16(r.alt, v.camera_alt);
    const Distances dist = distance(g, sub_s16(r.x, v.camera_x), dalt, sub_s16(r.z, v.camera_z));
    if (dist.flat == 0 || dist.flat >= range) return Verdict::kNext;
    if (r.kind == kind::kCloud) {
        if (dist.flat <= kCloudRadius) {
            g.world.combat.in_cloud = 1;  // a cloud around the viewpoint is not drawn
            return Verdict::kNext;
        }
    } else if (dist.flat <= kCollisionDistance) {
        if (!object_table) return Verdict::kNext;
        collide(g);
        return Verdict::kEndWalk;
    }

    trig_of_view(g);
    const ScreenPoint at = project_point(g, to_view_space(g, {r.x, r.alt, r.z}));
    if (!at.visible) return Verdict::kNext;
    DrawEntry& e = v.draw_list[v.draw_count];
    choose_picture(g, r, dist.flat, dalt, e);
    // Within the range box the full distance stays below 16384, so it fits beside the size class.
    const auto depth = static_cast<uint16_t>((dist.full - 4) & kDepthMask);
    e.depth_word = static_cast<uint16_t>(depth | (r.kind & 3) << 14);
    e.screen_x = at.sx;
    e.screen_y = at.sy;
    ++v.draw_count;
    return Verdict::kNext;
}

template <class Table>
void project_table(Game& g, Table& table, size_t first_slot, bool object_table) {
    walk_table(table, first_slot,
               [&](WorldObject& r, size_t) { return project_record(g, r, object_table) == Verdict::kNext; });
}

}  // namespace

void draw_objects(Game& g) {
    ViewState& v = g.view;
    WorldState& w = g.world;
    v.camera_x = w.flight.pos_x;
    v.camera_alt = w.flight.altitude;
    v.camera_z = w.flight.pos_z;
    if (g.platform.outside_view != 0) {
        place_chase_camera(g);
        v.camera_x = v.chase_x;
        v.camera_alt = v.chase_alt;
        v.camera_z = v.chase_z;
    }

    v.draw_count = 0;
    project_table(g, w.object_table, 1, true);
    if (w.bullet_count != 0) project_table(g, w.bullet_table, 0, false);
    if (w.enemy_bullet_count != 0) project_table(g, w.enemy_bullet_table, 0, false);
    project_table(g, w.flak_burst, 0, false);
    if (w.smoke_count != 0) project_table(g, w.smoke_table, 0, false);
    if (g.career.mission.clouds_on != 0) project_table(g, w.cloud_table, 0, false);
    v.draw_list[v.draw_count].depth_word = kDrawListEnd;

    if (v.draw_count > 0) {
        sort_draw_list(g);
        render_draw_list(g);
    }
    if (w.combat.in_cloud) {
        g.gfx.draw.pen_colour = g.gfx.display.text_colour;
        set_rect(g, v.view_left, v.view_top, v.view_right, v.view_bottom);
        fill_rect(g);
    }
}
