// The ten missions' opening positions: the player's own aircraft first, then the others, each list ended
// by the FFFFh word. Positions in world units, headings in the objects' sense.
#pragma once

#include <array>

#include "game/world_object.h"

namespace mission_template_detail {

// roll and pitch start level in every mission.
constexpr WorldObject object(uint8_t life, uint8_t kind_code, int16_t x, int16_t alt, int16_t z,
                             uint16_t bank_entry, uint8_t heading, uint8_t speed, uint8_t rounds,
                             uint8_t side_code, uint8_t skill) {
    return WorldObject{life,    kind_code, x, alt, z,      bank_entry,
                       heading, speed,     0, 0,   rounds, static_cast<uint8_t>(side_code | skill << 1)};
}
constexpr WorldObject end_of_list() {
    WorldObject end{};
    mark_table_end(end);
    return end;
}

constexpr uint8_t A = kind::kAircraft, B = kind::kBalloon;
constexpr uint8_t GB = nation::kBritish, DE = nation::kGerman;
constexpr uint8_t armed = 255, unarmed = 0;

// British: "On Patrol"
constexpr std::array<WorldObject, 5> british_patrol = {
    object(160, A, 0, 2048, 0, 0, 0, 80, armed, GB, 0),
    object(96, A, -1536, 3900, 1024, 2, 64, 112, armed, DE, 3),
    object(96, A, 2128, 1200, 640, 3, 0, 128, armed, DE, 1),
    object(96, A, -3760, 700, 16, 3, 128, 128, armed, DE, 0),
    end_of_list(),
};
// "Escort Mission": slot 1 is the observation plane to be escorted.
constexpr std::array<WorldObject, 6> escort_mission = {
    object(160, A, 0, 2048, 0, 0, 0, 96, armed, GB, 0),
    object(96, A, 80, 2032, 224, 0, 64, 96, unarmed, GB, 0),
    object(96, A, -768, 1100, 768, 3, 64, 112, armed, DE, 1),
    object(96, A, -4096, 4100, 2304, 3, 64, 112, armed, DE, 1),
    object(96, A, 2384, 1700, 1152, 3, 0, 128, armed, DE, 1),
    end_of_list(),
};
// "Balloon Busting"
constexpr std::array<WorldObject, 8> balloon_busting = {
    object(160, A, 0, 2048, 0, 0, 0, 80, armed, GB, 0),
    object(96, A, -3840, 2100, 2304, 2, 64, 112, armed, DE, 3),
    object(96, A, 2384, 1700, 1920, 3, 0, 128, armed, DE, 1),
    object(96, A, -944, 1700, 1920, 3, 128, 128, armed, DE, 0),
    object(88, B, 104, 1408, 1792, 1, 0, 0, unarmed, DE, 0),
    object(88, B, 104, 1216, 3584, 1, 0, 0, unarmed, DE, 0),
    object(88, B, 104, 1024, 5120, 1, 0, 0, unarmed, DE, 0),
    end_of_list(),
};
// "The Hornet's Nest"
constexpr std::array<WorldObject, 8> hornets_nest = {
    object(160, A, 0, 2048, 0, 0, 0, 80, armed, GB, 0),
    object(112, A, -3840, 2300, 768, 2, 64, 112, armed, DE, 1),
    object(96, A, -768, 2100, 768, 3, 64, 112, armed, DE, 0),
    object(112, A, -2736, 2700, 896, 2, 0, 128, armed, DE, 1),
    object(112, A, -3584, 2300, 1024, 2, 64, 112, armed, DE, 0),
    object(96, A, -2048, 2100, 1024, 3, 64, 112, armed, DE, 0),
    object(96, A, -2992, 2700, 1152, 3, 0, 128, armed, DE, 0),
    end_of_list(),
};
// British "Single Combat": the opponent starts far off and is brought near by the view's recycling.
constexpr std::array<WorldObject, 3> british_single_combat = {
    object(160, A, 0, 2048, 0, 0, 0, 80, armed, GB, 0),
    object(160, A, -3840, 2300, -32768, 2, 64, 136, armed, DE, 3),
    end_of_list(),
};
// German: "On Patrol"
constexpr std::array<WorldObject, 7> german_patrol = {
    object(160, A, 0, 2048, 0, 2, 0, 80, armed, DE, 0),
    object(240, A, -1536, 3900, 1024, 0, 64, 112, armed, GB, 3),
    object(128, A, 2128, 1200, 640, 0, 0, 128, armed, GB, 1),
    object(96, A, -3760, 700, 16, 0, 128, 128, armed, GB, 0),
    object(128, A, -6064, 5200, 29312, 0, 0, 112, armed, GB, 1),
    object(96, A, 16720, 3000, -32752, 0, 128, 128, armed, GB, 0),
    end_of_list(),
};
// "Attack Observer": slot 1 is the observation plane to be attacked.
constexpr std::array<WorldObject, 4> attack_observer = {
    object(160, A, 0, 1024, 0, 2, 0, 80, armed, DE, 0),
    object(128, A, 0, 960, 768, 0, 96, 112, unarmed, GB, 0),
    object(128, A, 80, 1280, 896, 0, 64, 112, armed, GB, 1),
    end_of_list(),
};
// "Green Wingman": slot 1 is the wingman.
constexpr std::array<WorldObject, 6> green_wingman = {
    object(160, A, 0, 2048, 0, 2, 0, 112, armed, DE, 0),
    object(128, A, 0, 2048, 384, 3, 64, 112, armed, DE, 0),
    object(128, A, -768, 1600, 768, 0, 64, 112, armed, GB, 0),
    object(128, A, -2304, 1600, 1024, 0, 64, 112, armed, GB, 0),
    object(128, A, -2048, 1600, 1024, 0, 64, 112, armed, GB, 1),
    end_of_list(),
};
// "Balloon Defense": slot 3 is the balloon to be defended.
constexpr std::array<WorldObject, 5> balloon_defense = {
    object(160, A, 0, 1536, 0, 2, 0, 80, armed, DE, 0),
    object(128, A, 1360, 3700, 1152, 0, 0, 128, armed, GB, 1),
    object(96, A, -944, 3700, 128, 0, 128, 128, armed, GB, 0),
    object(80, B, 104, 1408, 1792, 1, 0, 0, unarmed, DE, 0),
    end_of_list(),
};
// German "Single Combat"
constexpr std::array<WorldObject, 3> german_single_combat = {
    object(160, A, 0, 1024, 0, 2, 0, 80, armed, DE, 0),
    object(240, A, -3840, 1024, -32768, 0, 64, 136, armed, GB, 3),
    end_of_list(),
};

}  // namespace mission_template_detail

// Indexed by mission_number: 0..4 British, 5..9 German.
inline constexpr std::array<const WorldObject*, 10> mission_templates = {
    mission_template_detail::british_patrol.data(),
    mission_template_detail::escort_mission.data(),
    mission_template_detail::balloon_busting.data(),
    mission_template_detail::hornets_nest.data(),
    mission_template_detail::british_single_combat.data(),
    mission_template_detail::german_patrol.data(),
    mission_template_detail::attack_observer.data(),
    mission_template_detail::green_wingman.data(),
    mission_template_detail::balloon_defense.data(),
    mission_template_detail::german_single_combat.data(),
};
