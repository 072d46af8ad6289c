// The six medals, their award texts, their places on the uniform, and the rules that award them.
#pragma once

#include <array>
#include <cstdint>

#include "game/pilot_record.h"

struct Medal {
    uint8_t nation;        // nation::kBritish or nation::kGerman
    uint8_t bit;           // its bit in the record's medals
    const char* citation;  // the award screen's first line
    const char* honour;    // the line above the medal's name for the two highest honours, else nullptr
    const char* name;
    int16_t place_x, place_y;  // the anchor on the uniform of the record screen
    uint8_t picture;           // index into data_area_pictures.medals
};

namespace medal {
inline constexpr size_t kFlyingCross = 0, kMilitaryCross = 1, kServiceOrder = 2, kVictoriaCross = 3,
                        kIronCross = 4, kPourLeMerite = 5;
}

inline constexpr std::array<Medal, 6> medals{{
    {nation::kBritish, 1, "For Courageous Action", nullptr, "The DISTINQUISHED FLYING CROSS", 270, 104, 0},
    {nation::kBritish, 2, "For Courageous Action", nullptr, "The MILITARY CROSS", 214, 105, 1},
    {nation::kBritish, 3, "For Outstanding Service", nullptr, "The DISTINQUISHED SERVICE ORDER", 164, 104, 2},
    {nation::kBritish, 4, "For Outstanding Service", "Great Britain's Highest Honor", "The VICTORIA CROSS",
     112, 107, 3},
    {nation::kGerman, 0, "For Courageous Action", nullptr, "The IRON CROSS", 292, 108, 4},
    {nation::kGerman, 1, "For Bravery in Combat", "Germany's Highest Honor", "The POUR LE MERITE", 160, 52,
     5},
}};

constexpr bool medal_held(uint8_t held_medals, const Medal& m) {
    return (held_medals >> m.bit & 1) != 0;
}

// The medal a mission earns, tried from the highest of the pilot's nation down: the first whose rule
// holds, or nullptr. All comparisons are unsigned; no medal is given twice.
const Medal* earned_medal(uint8_t nation, uint16_t total_score, int16_t mission_score, uint8_t held_medals);
