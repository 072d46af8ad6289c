#include "career/high_score_table.h"

#include <algorithm>
#include <cstring>

#include "career/roster.h"
#include "career/scores.h"
#include "game/game.h"

namespace {

// Entries are the same pilot when the first 16 bytes of their names agree.
constexpr size_t kSameNameBytes = 16;

bool same_pilot(const PilotRecord& a, const PilotRecord& b) {
    return std::memcmp(a.name.data(), b.name.data(), kSameNameBytes) == 0;
}

// Higher scores rank first, then more kills; the newcomer goes above an entry he ties with.
bool ranks_above(const PilotRecord& entry, uint16_t score, uint8_t kills) {
    if (entry.score != score) return entry.score > score;
    return entry.kills > kills;
}

}  // namespace

void enter_high_score(Game& g) {
    auto& ranks = g.career.score_table.ranks;
    const PilotRecord& pilot = current_pilot_record(g);
    const uint16_t score = g.career.booking.total_score;
    const uint8_t kills = g.world.combat.pilot_kills;

    size_t r = 0;
    while (r < ranks.size() && ranks_above(ranks[r], score, kills)) ++r;
    if (r < ranks.size()) {
        if (!same_pilot(ranks[r], pilot)) std::copy_backward(ranks.begin() + r, ranks.end() - 1, ranks.end());
        ranks[r] = pilot;
        const auto older = std::find_if(ranks.begin() + r + 1, ranks.end(),
                                        [&](const PilotRecord& entry) { return same_pilot(entry, pilot); });
        if (older != ranks.end()) {
            std::copy(older + 1, ranks.end(), older);
            ranks.back() = PilotRecord{};
        }
    }
    save_scores(g);  // a failed save keeps the old file; the table in memory stays right
}
