#include "sim/hit_test.h"

#include "game/game.h"
#include "math/random.h"
#include "math/wrap.h"

namespace {
constexpr uint8_t kLowestTarget = 32;  // a record this weak is burning or gone
constexpr uint8_t kLowAfterHit = 56;   // "GOT'EM"
}  // namespace

void hit_test(Game& g) {
    CombatTurn& t = g.world.turn;
    t.hit_found = 0;
    t.struck_enemy = 0;
    t.struck_low = 0;
    walk_table(g.world.object_table, 0, [&](WorldObject& r, size_t slot) {
        if (r.life <= kLowestTarget) return true;
        // The kind code doubles the box of a balloon.
        const auto half_size = static_cast<uint16_t>(t.hit_size << (r.kind & 0x0F));
        if (!within(r.x, t.probe_x, half_size) || !within(r.alt, t.probe_alt, half_size) ||
            !within(r.z, t.probe_z, half_size)) {
            return true;
        }
        t.hit_found = 1;
        r.life = static_cast<uint8_t>(r.life - ((random_byte(g) & 7) + 1));
        if (slot == 0) g.world.combat.player_hit = 1;
        if (side_of(r) != g.shell.player_nation) {
            t.struck_enemy = 1;
            if (r.life <= kLowAfterHit) t.struck_low = 1;
        }
        return false;  // one probe strikes one record at most
    });
}
