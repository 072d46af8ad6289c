// A Game with the British player's aircraft in slot 0 of the world and room to place other objects.
#pragma once

#include <gtest/gtest.h>

#include "game/game.h"
#include "math/random_table.h"
#include "pc/pc.h"
#include "support/fake_host.h"

struct CombatFixture : ::testing::Test {
    FakeHost host;
    Pc pc{host};
    Game g{pc};
    WorldState& w = g.world;
    CombatState& c = g.world.combat;
    CombatTurn& turn = g.world.turn;
    size_t next_slot = 1;

    CombatFixture() {
        w.flight.pos_x = 0;
        w.flight.altitude = 4000;
        w.flight.pos_z = 0;
        WorldObject& me = player_object(w);
        me.life = 160;
        me.alt = 4000;
        me.bank = bank::kBritishAircraft;
        mark_table_end(w.object_table[1]);
    }

    // An object behind the last one placed, with the table's end word after it.
    WorldObject& place(WorldObject r) {
        WorldObject& slot = w.object_table[next_slot];
        slot = r;
        mark_table_end(w.object_table[++next_slot]);
        return slot;
    }
    static WorldObject aircraft(uint8_t side_skill, int16_t x, int16_t alt, int16_t z, uint8_t life = 100) {
        WorldObject r;
        r.life = life;
        r.kind = kind::kAircraft;
        r.x = x;
        r.alt = alt;
        r.z = z;
        r.speed = 100;
        r.rounds = 255;
        r.side_skill = side_skill;
        return r;
    }
    static WorldObject balloon(uint8_t side, int16_t x, int16_t alt, int16_t z, uint8_t life = 100) {
        WorldObject r = aircraft(side, x, alt, z, life);
        r.kind = kind::kBalloon;
        r.speed = 0;
        r.rounds = 0;
        return r;
    }
    // The next random byte will be table entry `index`.
    void draw_next_from(uint8_t index) { g.math.random_index = index; }
};

// Indices of the random table whose bytes give the smallest and largest hit damage, 1 and 8.
inline constexpr uint8_t kDrawDamage1 = 52;  // byte 00h
inline constexpr uint8_t kDrawDamage8 = 17;  // byte 3Fh
static_assert((random_table[kDrawDamage1] & 7) + 1 == 1 && (random_table[kDrawDamage8] & 7) + 1 == 8);
