#include "sim/guns.h"

#include "game/game.h"
#include "math/wrap.h"

namespace {
constexpr uint8_t kPlayerBulletSteps = 5;
constexpr uint8_t kEnemyBulletSteps = 6;
constexpr uint8_t kBulletSpeed = 0xFF;  // marks a bullet; bullets keep their own fixed step

// The fields both kinds of bullet share; the bank was set when the table was made and stays.
void load_bullet(WorldObject& b, uint8_t steps, int16_t x, int16_t alt, int16_t z, uint8_t heading,
                 uint8_t pitch) {
    b.life = steps;
    b.kind = kind::kEffect;
    b.x = x;
    b.alt = alt;
    b.z = z;
    b.heading = heading;
    b.speed = kBulletSpeed;
    b.roll = 0;
    b.pitch = pitch;
}
}  // namespace

void fire_player_gun(Game& g) {
    WorldState& w = g.world;
    PlayerFlight& f = w.flight;
    if (w.bullet_count >= kMaxLiveBullets || f.ammo == 0) return;
    --f.ammo;
    load_bullet(w.bullet_table[w.bullet_count], kPlayerBulletSteps, f.pos_x, f.altitude, f.pos_z, f.heading,
                as_unsigned(f.pitch));
    ++w.bullet_count;
}

void fire_enemy_gun(Game& g) {
    WorldState& w = g.world;
    CombatTurn& t = w.turn;
    if (w.enemy_bullet_count >= kMaxLiveEnemyBullets) return;
    if ((t.shooter_gun & 0xFF) == 0) return;
    t.shooter_gun = static_cast<uint16_t>(t.shooter_gun - 1);
    WorldObject& b = w.enemy_bullet_table[w.enemy_bullet_count];
    load_bullet(b, kEnemyBulletSteps, t.cur_x, t.cur_alt, t.cur_z, g.math.obj_heading,
                as_unsigned(g.math.obj_pitch));
    b.rounds = t.hit_size;
    b.side_skill = 0;
    ++w.enemy_bullet_count;
}
