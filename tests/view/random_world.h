// Objects at any position and attitude the simulation can produce, and the player anywhere, from a seeded
// sequence: the same seed gives the same worlds.
#pragma once

#include <cstdint>
#include <random>

#include "game/game.h"

// Everything is drawn from one generator, so a world depends on the order of the calls as well as
// on the seed: one draw added or moved changes all that follow. Records are placed around the
// flight position at the time of the call, so fly_anywhere goes before fill_world when the objects
// are to surround the new position.
class RandomWorld {
  public:
    explicit RandomWorld(uint32_t seed) : random_(seed) {}

    // Both ends are included. The standard fixes the output of std::mt19937 but not the method of
    // uniform_int_distribution, so another standard library may give other worlds for the same
    // seed.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    uint8_t any_byte() { return static_cast<uint8_t>(between(0, 255)); }

    // Mostly near the camera (where the range box lets objects through, including its corners far above
    // and below), sometimes anywhere at all.
    WorldObject any_record(const Game& g, uint8_t kind_code, uint16_t bank_entry) {
        WorldObject r;
        r.life = static_cast<uint8_t>(between(1, 255));
        r.kind = kind_code;
        const bool anywhere = between(0, 9) == 0;
        // The choice of `anywhere` is made once per record, so its three coordinates are of one
        // sort. Near sums are taken in int and then wrap to 16 bits: centre 32000 plus 1100 gives
        // 33100, stored as -32436.
        const auto coordinate = [&](int16_t centre, int reach) {
            return anywhere ? static_cast<int16_t>(between(-32768, 32767))
                            : static_cast<int16_t>(centre + between(-reach, reach));
        };
        const PlayerFlight& f = g.world.flight;
        const int reach = kind_code == kind::kCloud ? 8200 : (kind_code & 1) ? 2100 : 1100;
        r.x = coordinate(f.pos_x, reach);
        r.alt = coordinate(f.altitude, reach);
        r.z = coordinate(f.pos_z, reach);
        r.bank = bank_entry;
        r.heading = any_byte();
        r.roll = any_byte();
        r.pitch = any_byte();
        r.speed = any_byte();
        return r;
    }

    // Every table full.
    void fill_world(Game& g) {
        WorldState& w = g.world;
        const uint8_t object_kinds[] = {kind::kAircraft, kind::kBalloon, kind::kEffect, kind::kDyingBalloon};
        const uint16_t object_banks[] = {0, 1, 2, 3, 14, 15, 16, 17, 18};
        // Slot 0, the player's record, is left alone. The end mark goes in slot kObjectSlots, one
        // past the last object.
        for (size_t slot = 1; slot < kObjectSlots; ++slot) {
            const uint8_t k = object_kinds[between(0, 3)];
            // A balloon keeps its own bank and skips the second draw; the other three kinds, the
            // dying balloon included, take a bank from the list.
            const uint16_t b = k == kind::kBalloon ? bank::kBalloon : object_banks[between(0, 8)];
            w.object_table[slot] = any_record(g, k, b);
        }
        mark_table_end(w.object_table[kObjectSlots]);
        for (size_t i = 0; i < kCloudSlots; ++i) w.cloud_table[i] = any_record(g, kind::kCloud, bank::kCloud);
        w.bullet_count = kMaxLiveBullets;
        for (size_t i = 0; i < kMaxLiveBullets; ++i)
            w.bullet_table[i] = any_record(g, kind::kEffect, bank::kBullet);
        w.enemy_bullet_count = kMaxLiveEnemyBullets;
        for (size_t i = 0; i < kMaxLiveEnemyBullets; ++i)
            w.enemy_bullet_table[i] = any_record(g, kind::kEffect, bank::kBullet);
        w.smoke_count = kMaxLiveSmoke;
        for (size_t i = 0; i < kMaxLiveSmoke; ++i)
            w.smoke_table[i] = any_record(g, kind::kEffect, static_cast<uint16_t>(between(8, 11)));
        w.flak_burst[0] = any_record(g, kind::kEffect, bank::kFlakBurst);
        g.career.mission.clouds_on = 1;
    }

    void fly_anywhere(Game& g) {
        PlayerFlight& f = g.world.flight;
        f.heading = any_byte();
        // The byte is reinterpreted as signed, so 200 becomes -56 and the whole circle is covered.
        f.roll = static_cast<int8_t>(any_byte());
        f.pitch = static_cast<int8_t>(any_byte());
        f.pos_x = static_cast<int16_t>(between(-32768, 32767));
        f.altitude = static_cast<int16_t>(between(0, 9900));
        f.pos_z = static_cast<int16_t>(between(-32768, 32767));
        f.fuel = static_cast<int16_t>(between(-32768, 32767));
        f.throttle = static_cast<uint16_t>(between(0, 3850));
        f.airspeed = static_cast<uint16_t>(between(8, 400));
        g.world.combat.pilot_kills = any_byte();
        g.platform.fire_pressed = static_cast<uint8_t>(between(0, 1));
        g.shell.frame_count = static_cast<uint16_t>(between(0, 65535));
        g.shell.player_nation = static_cast<uint8_t>(between(0, 1));
    }

  private:
    std::mt19937 random_;
};
