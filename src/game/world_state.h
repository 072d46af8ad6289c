// The world tables, the player's flight and the combat flags and counters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/combat_turn.h"
#include "game/world_object.h"

// Each table has room for its slots and, behind them, the FFFFh word that always ends it.
inline constexpr size_t kObjectSlots = 20;  // slot 0 is player_object
inline constexpr size_t kCloudSlots = 20;
inline constexpr size_t kBulletSlots = 10;       // at most 9 live
inline constexpr size_t kEnemyBulletSlots = 26;  // at most 25 live
inline constexpr size_t kFlakSlots = 1;
inline constexpr size_t kSmokeSlots = 25;  // at most 25 live

inline constexpr uint8_t kMaxLiveBullets = 9;
inline constexpr uint8_t kMaxLiveEnemyBullets = 25;
inline constexpr uint8_t kMaxLiveSmoke = 25;

template <size_t Slots>
using WorldTable = std::array<WorldObject, Slots + 1>;

// All slots empty (life 0) and the end word behind them; effect tables start with kind 80h and the
// picture bank they never rewrite.
template <size_t Slots>
constexpr WorldTable<Slots> empty_table(uint8_t kind_code = 0, uint16_t bank_entry = 0) {
    WorldTable<Slots> table{};
    for (size_t i = 0; i < Slots; ++i) {
        table[i].kind = kind_code;
        table[i].bank = bank_entry;
    }
    mark_table_end(table[Slots]);
    return table;
}

struct PlayerFlight {
    uint8_t heading = 192;   // Angle8; 0 flies toward +x, 64 toward -z
    int8_t roll = 0;         // positive = bank to the left
    int8_t pitch = 0;        // positive = nose down; 64 straight down
    uint16_t airspeed = 90;  // never below 8; kept from one flight to the next
    uint16_t throttle = 1800;
    uint16_t throttle_limit = 3800;     // the throttle decays to this
    int16_t target_speed = 0;           // worked out each frame
    int16_t dive_accel = 0;             // pitch / 8, worked out each frame
    uint16_t max_airspeed = 250;        // cap of target_speed: 250 British, 176 German
    uint16_t throttle_speed_cap = 160;  // cap of throttle / 16: 160 British, 130 German
    int16_t pos_x = 0;
    int16_t altitude = 0;  // 0..9900
    int16_t pos_z = 0;
    int16_t fuel = 0;  // may go below 0
    uint8_t ammo = 200;
};

// mission_result lives with the shell's state.
struct CombatState {
    uint8_t player_hit = 0;       // "YOU'RE HIT!" this frame
    uint8_t hit_scored = 0;       // "HIT!"
    uint8_t kill_scored = 0;      // "GOT'EM": the hit left the enemy at life 56 or less
    uint8_t collision_timer = 0;  // frames left of "COLLISION!"
    uint8_t mission_kills = 0;    // enemy aircraft and balloons destroyed this mission
    uint8_t pilot_kills = 0;      // the pilot's kills including this mission
    uint8_t balloons_destroyed = 0;
    uint8_t friendly_lost = 0;
    uint8_t friendly_hits = 0;  // player's bullets that struck his own side, himself included
    uint8_t flak_armed = 0;     // a live balloon passed the range box this frame
    uint8_t in_cloud = 0;       // the viewpoint was within 256 units of a cloud
};

struct WorldState {
    WorldTable<kObjectSlots> object_table = empty_table<kObjectSlots>();
    WorldTable<kCloudSlots> cloud_table = empty_table<kCloudSlots>();
    WorldTable<kBulletSlots> bullet_table = empty_table<kBulletSlots>(kind::kEffect, bank::kBullet);
    WorldTable<kEnemyBulletSlots> enemy_bullet_table =
        empty_table<kEnemyBulletSlots>(kind::kEffect, bank::kBullet);
    WorldTable<kFlakSlots> flak_burst = empty_table<kFlakSlots>(kind::kEffect, bank::kFlakBurst);
    WorldTable<kSmokeSlots> smoke_table = empty_table<kSmokeSlots>(kind::kEffect, bank::kSmokeSmallest);
    uint8_t bullet_count = 0;
    uint8_t enemy_bullet_count = 0;
    uint8_t smoke_count = 0;

    PlayerFlight flight;
    CombatState combat;
    CombatTurn turn;  // the opponent being steered and the hit-test probe
};

// The player's own record, slot 0 of object_table.
inline WorldObject& player_object(WorldState& world) {
    return world.object_table[0];
}
inline const WorldObject& player_object(const WorldState& world) {
    return world.object_table[0];
}
