/*
 * Appends puffs to the packed smoke_table, then on each smoke_step picks their picture by
 * remaining life, counts that down and closes up spent slots.
 */
#include "sim/smoke.h"

#include "game/game.h"
#include "sim/world_tables.h"

namespace {
constexpr uint8_t kPuffFrames = 12;

uint16_t puff_bank(uint8_t frames_left) {
    if (frames_left >= 10) return bank::kSmokeSmallest;
    if (frames_left >= 6) return bank::kSmokeSmallest + 1;
    if (frames_left >= 3) return bank::kSmokeSmallest + 2;
    return bank::kSmokeLargest;
}
}  // namespace

void make_smoke_puff(Game& g, int16_t x, int16_t alt, int16_t z) {
    WorldState& w = g.world;
    if ((g.shell.frame_count & 3) != 3 || w.smoke_count >= kMaxLiveSmoke) return;
    WorldObject& puff = w.smoke_table[w.smoke_count];
    puff.life = kPuffFrames;
    puff.kind = kind::kEffect;
    puff.x = x;
    puff.alt = alt;
    puff.z = z;
    ++w.smoke_count;
}

void smoke_step(Game& g) {
    WorldState& w = g.world;
    size_t i = 0;
    while (i < w.smoke_count) {
        WorldObject& puff = w.smoke_table[i];
        if (puff.life == 0) {
            // The next record moves into slot i, so i stays put; advancing would skip it.
            close_up_slot(w.smoke_table, w.smoke_count, i);
            continue;
        }
        // Chosen before the countdown: lives 12 to 10 show the smallest picture, 9 to 6 the next,
        // 5 to 3 the third, 2 and 1 the largest.
        puff.bank = puff_bank(puff.life);
        --puff.life;
        ++i;
    }
}
