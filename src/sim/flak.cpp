/*
 * Decides each frame whether a shell bursts, places it around the player and lets it hurt him,
 * reusing the single record flak_burst[0]. The chance is drawn first, then the x, alt and z
 * offsets, then the damage; that order fixes which random byte serves which purpose.
 */
#include "sim/flak.h"

#include "game/game.h"
#include "math/random.h"
#include "math/wrap.h"

namespace {
constexpr uint8_t kBurstFrames = 2;
constexpr uint16_t kStrikeDistance = 80;
constexpr uint8_t kHeavyDamage = 4;  // from this much damage on, the jolt lifts the nose
constexpr int8_t kJolt = 2;

// The low byte of n times a random byte, read as signed.
int16_t burst_offset(Game& g, uint8_t n) {
    // With n = 4 a random byte of 40 gives 160, read as -96; the results run from -128 to 124 in
    // steps of 4.
    return as_signed(wrap_u8(random_byte(g) * n));
}

void strike_player(Game& g) {
    WorldState& w = g.world;
    PlayerFlight& f = w.flight;
    const uint8_t damage = static_cast<uint8_t>((random_byte(g) & 0x0F) + 1);
    f.pitch = add_s8(f.pitch, damage >= kHeavyDamage ? -kJolt : kJolt);
    WorldObject& me = player_object(w);
    // Signed, so that damage beyond the remaining life shows as a negative number and is stored as
    // 0.
    const int16_t left = sub_s16(as_signed(first_word(me)), damage);
    set_first_word(me, left <= 0 ? 0 : as_unsigned(left));
}
}  // namespace

void flak_step(Game& g) {
    WorldState& w = g.world;
    const PlayerFlight& f = w.flight;
    WorldObject& burst = w.flak_burst[0];
    // Altitude 3200 gives 100 chances in 256; below 32 the chance is 0 and no random byte is
    // lower, so nothing bursts.
    const uint16_t chance = static_cast<uint16_t>(f.altitude / 32);
    if (chance >= 256 || random_byte(g) >= chance) {
        set_first_word(burst, kind::kEffect << 8);
        return;
    }
    burst.life = kBurstFrames;
    burst.kind = kind::kEffect;
    burst.x = add_s16(f.pos_x, burst_offset(g, 4));
    burst.alt = add_s16(f.altitude, burst_offset(g, 2));
    burst.z = add_s16(f.pos_z, burst_offset(g, 4));
    CombatTurn& t = w.turn;
    t.probe_x = burst.x;
    t.probe_alt = burst.alt;
    t.probe_z = burst.z;
    if (g.shell.player_nation == nation::kGerman) return;  // the guns never damage a German pilot
    if (within(f.pos_x, burst.x, kStrikeDistance) && within(f.altitude, burst.alt, kStrikeDistance) &&
        within(f.pos_z, burst.z, kStrikeDistance))
        strike_player(g);
}
