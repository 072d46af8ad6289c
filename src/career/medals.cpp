/*
 * Chooses the medal a mission earns by walking a table of rules for the pilot's nation and
 * stopping at the first that passes. The order of the rows is therefore part of the rules. Nothing
 * is recorded here: the caller sets the medal's bit in the pilot's record.
 */
#include "career/medals.h"

#include "math/wrap.h"

namespace {

struct MedalRule {
    size_t medal;
    uint16_t least_total;
    uint16_t least_mission;
    int8_t needs;  // a medal that must be held already, or -1
};

// With a total of 210, a mission score of 40 and no medals, the first row fails on its needed
// medal and the Iron Cross is given; the next such mission earns the first row.
constexpr std::array<MedalRule, 2> kGermanRules{{
    {medal::kPourLeMerite, 200, 36, medal::kIronCross},
    {medal::kIronCross, 80, 16, -1},
}};
constexpr std::array<MedalRule, 4> kBritishRules{{
    {medal::kVictoriaCross, 350, 50, -1},
    {medal::kServiceOrder, 250, 20, -1},
    {medal::kMilitaryCross, 200, 20, -1},
    {medal::kFlyingCross, 0, 40, -1},
}};

template <size_t N>
const Medal* first_rule_met(const std::array<MedalRule, N>& rules, uint16_t total, uint16_t mission,
                            uint8_t held) {
    for (const MedalRule& rule : rules) {
        const Medal& m = medals[rule.medal];
        if (total < rule.least_total || mission < rule.least_mission || medal_held(held, m)) continue;
        if (rule.needs >= 0 && !medal_held(held, medals[static_cast<size_t>(rule.needs)])) continue;
        return &m;
    }
    return nullptr;
}

}  // namespace

const Medal* earned_medal(uint8_t pilot_nation, uint16_t total_score, int16_t mission_score, uint8_t held_medals) {
    // score_mission never returns less than 0; a -1 would become 65535 here and pass every mission
    // limit.
    const uint16_t mission = as_unsigned(mission_score);
    if (pilot_nation != nation::kBritish) return first_rule_met(kGermanRules, total_score, mission, held_medals);
    return first_rule_met(kBritishRules, total_score, mission, held_medals);
}
