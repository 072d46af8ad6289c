#include "sim/bullets.h"

#include "game/game.h"
#include "math/motion_step.h"
#include "math/trig_cache.h"
#include "math/wrap.h"
#include "sim/hit_test.h"
#include "sim/world_tables.h"

namespace {
constexpr int16_t kBulletReach = 127;  // half of the bullet's speed byte, FFh
constexpr uint8_t kPlayerBulletHitSize = 64;

// Moves bullet b one step and tests it where it lands; true when it struck something, which ends it.
bool step_and_test(Game& g, WorldObject& b, uint8_t hit_size) {
    CombatTurn& t = g.world.turn;
    MathState& m = g.math;
    t.hit_size = hit_size;
    m.obj_heading = b.heading;
    m.obj_pitch = as_signed(b.pitch);
    trig_of_object(g);
    const TrigCache& trig = m.object_trig;
    const MotionStep step = motion_step(kBulletReach, trig, b.pitch);
    // Bullets fly in the player's sense: along (cos h, -sin h).
    b.x = add_s16(b.x, scale(step.horizontal, trig.cos_heading));
    b.z = add_s16(b.z, scale(neg_s16(step.horizontal), trig.sin_heading));
    b.alt = add_s16(b.alt, step.climb);
    t.probe_x = b.x;
    t.probe_alt = b.alt;
    t.probe_z = b.z;
    hit_test(g);
    if (t.hit_found == 0) return false;
    set_first_word(b, 0);  // removed at its next visit
    return true;
}

void score_player_hit(Game& g) {
    CombatState& c = g.world.combat;
    const CombatTurn& t = g.world.turn;
    if (t.struck_enemy == 0) {
        c.friendly_hits = add_u8(c.friendly_hits, 1);
        return;
    }
    c.hit_scored = 1;
    if (t.struck_low != 0) c.kill_scored = 1;
}

enum class Gunner { kPlayer, kOpponent };

// One step for every live bullet of a packed table.
template <class Table>
void update_bullets(Game& g, Table& table, uint8_t& count, Gunner gunner) {
    size_t i = 0;
    while (i < count) {
        WorldObject& b = table[i];
        if (b.life == 0) {
            close_up_slot(table, count, i);
            continue;
        }
        --b.life;
        // An opponent's bullet carries its shooter's hit_size in its rounds byte.
        const uint8_t hit_size = gunner == Gunner::kPlayer ? kPlayerBulletHitSize : b.rounds;
        if (step_and_test(g, b, hit_size) && gunner == Gunner::kPlayer) score_player_hit(g);
        ++i;
    }
}
}  // namespace

void update_player_bullets(Game& g) {
    update_bullets(g, g.world.bullet_table, g.world.bullet_count, Gunner::kPlayer);
}

void update_enemy_bullets(Game& g) {
    update_bullets(g, g.world.enemy_bullet_table, g.world.enemy_bullet_count, Gunner::kOpponent);
}
