#include "career/mission_over.h"

#include "game/game.h"

namespace {

struct Outcome {
    bool chosen = false;
    uint8_t reason = 0;
    bool success = false;
};

constexpr Outcome none() {
    return {};
}
constexpr Outcome goal_met(uint8_t why) {
    return {true, why, true};
}
constexpr Outcome failed(uint8_t why) {
    return {true, why, false};
}

// The front line runs along x = 0; each side's battle area ends 4000 units behind the enemy's lines.
constexpr bool british_left_area(int16_t x) {
    return x <= -4000;
}
constexpr bool german_left_area(int16_t x) {
    return x >= 4000;
}

Outcome decide(const Game& g) {
    const WorldState& w = g.world;
    const int16_t x = w.flight.pos_x;
    const CombatState& c = w.combat;
    const uint8_t kills = c.mission_kills;
    switch (g.career.mission.mission_number) {
        case 0:  // British "On Patrol"
            if (kills >= 3) return goal_met(reason::kNoMoreEnemy);
            if (british_left_area(x)) return failed(reason::kLeftArea);
            return none();
        case 1:  // "Escort Mission": the observation plane must come through
            if (british_left_area(x)) return failed(reason::kLeftArea);
            if (kills >= 3)
                return c.friendly_lost == 0 ? goal_met(reason::kNoMoreEnemy)
                                            : failed(reason::kObservationPlane);
            return none();
        case 2:  // "Balloon Busting": leaving counts once the three balloons are down
            if (british_left_area(x))
                return c.balloons_destroyed >= 3 ? goal_met(reason::kAllBalloons) : failed(reason::kLeftArea);
            if (kills >= 6) return goal_met(reason::kAllBalloons);
            return none();
        case 3:  // "The Hornet's Nest": getting out alive is enough
            if (kills >= 6) return goal_met(reason::kNoMoreEnemy);
            if (british_left_area(x)) return goal_met(reason::kLeftArea);
            return none();
        case 4:  // British "Single Combat"
            if (british_left_area(x)) return failed(reason::kLeftArea);
            if (kills >= 1) return goal_met(reason::kNoMoreEnemy);
            return none();
        case 5:  // German "On Patrol": the boundary itself still counts as inside
            if (kills >= 5) return goal_met(reason::kNoMoreEnemy);
            if (x > 4000) return failed(reason::kLeftArea);
            return none();
        case 6:  // "Attack Observer"
            if (german_left_area(x)) return failed(reason::kLeftArea);
            if (kills >= 2) return goal_met(reason::kObservationPlane);
            return none();
        case 7:    // "Green Wingman": any ending fails once the wingman is lost
        case 8: {  // "Balloon Defense": any ending fails once the balloon is lost
            const bool wingman = g.career.mission.mission_number == 7;
            uint8_t why;
            if (german_left_area(x))
                why = reason::kLeftArea;
            else if (kills >= (wingman ? 3 : 2))
                why = reason::kNoMoreEnemy;
            else
                return none();
            if (wingman) return c.friendly_lost == 0 ? goal_met(why) : failed(reason::kWingman);
            return c.balloons_destroyed == 0 ? goal_met(why) : failed(reason::kAllBalloons);
        }
        case 9:  // German "Single Combat"
            if (german_left_area(x)) return failed(reason::kLeftArea);
            if (kills >= 1) return goal_met(reason::kNoMoreEnemy);
            return none();
        default:
            return none();
    }
}

}  // namespace

void check_mission_over(Game& g) {
    MissionState& m = g.career.mission;
    if (m.mission_over_timer != 0) {
        --m.mission_over_timer;
        if (m.mission_over_timer == 0) m.mission_over = 1;
        return;
    }
    m.mission_success = 0;
    const Outcome outcome = decide(g);
    if (!outcome.chosen) return;
    m.mission_over_message = outcome.reason;
    m.mission_over_timer = kMissionOverFrames;
    if (outcome.success) m.mission_success = 1;
}
