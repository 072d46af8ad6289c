// How each mission ends: its goal, the way out of the battle area, and the countdown before booking.
#pragma once

#include <array>
#include <cstdint>

struct Game;

namespace reason {
inline constexpr uint8_t kNoMoreEnemy = 0, kAllBalloons = 1, kObservationPlane = 2, kWingman = 3,
                         kLeftArea = 4;
}

// The texts shown under "MISSION OVER", indexed by mission_over_message.
inline constexpr std::array<const char*, 5> mission_over_reasons = {
    "NO MORE ENEMY PLANES IN AREA",    "ALL OBSERVATION BALLOONS DESTROYED", "OBSERVATION PLANE DESTROYED",
    "YOUR WINGMAN HAS BEEN SHOT DOWN", "YOU HAVE LEFT THE BATTLE AREA",
};

// Frames the player flies on once an outcome is chosen.
inline constexpr uint16_t kMissionOverFrames = 40;

// Once a frame, after the frame is presented: counts a chosen outcome down to mission_over, or tests the
// mission's conditions and chooses one (its reason, whether the goal was met, the countdown).
void check_mission_over(Game& g);
