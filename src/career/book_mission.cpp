/*
 * Turns the counters of a finished mission into a score, adds score and kills to the current
 * pilot's record, then runs the medal, record and high-score steps. The booking must come first:
 * earned_medal judges by the new total, and enter_high_score reads total_score from the shared
 * booking state.
 */
#include "career/book_mission.h"

#include <algorithm>

#include "career/award_screen.h"
#include "career/high_score_table.h"
#include "career/medals.h"
#include "career/pilot_record_screen.h"
#include "career/roster.h"
#include "game/game.h"
#include "math/wrap.h"

namespace {
constexpr int32_t kOwnSidePenalty = 5;
}

int16_t score_mission(const Game& g) {
    const MissionState& m = g.career.mission;
    const CombatState& c = g.world.combat;
    // Difficulty counts in whole eighths: 20 gives d = 2, so with success, three kills and one
    // own-side loss the score is 2 + 9 - 5 = 6.
    const int32_t d = m.difficulty / 8;
    int16_t score = 0;
    if (m.mission_success == 1) score = add_s16(score, d);
    score = add_s16(score, c.mission_kills * (d + 1));
    score = sub_s16(score, kOwnSidePenalty * c.friendly_lost);
    score = sub_s16(score, kOwnSidePenalty * c.friendly_hits);
    return score < 0 ? int16_t{0} : score;
}

void book_mission(Game& g) {
    BookingState& b = g.career.booking;
    PilotRecord& pilot = current_pilot_record(g);
    b.mission_score = score_mission(g);
    pilot.kills = add_u8(pilot.kills, g.world.combat.mission_kills);
    // A career score stops at the top of its word instead of wrapping round to a small one.
    pilot.score = static_cast<uint16_t>(std::min(pilot.score + b.mission_score, 0xFFFF));
    b.total_score = pilot.score;

    const Medal* medal = earned_medal(g.shell.player_nation, b.total_score, b.mission_score, pilot.medals);
    if (medal != nullptr) {
        // Set before enter_high_score, which copies the whole record and so takes the new medal
        // along.
        pilot.medals = static_cast<uint8_t>(pilot.medals | 1u << medal->bit);
        award_screen(g, *medal);
    }
    pilot_record_screen(g);
    enter_high_score(g);
    b.mission_score = 0;
}
