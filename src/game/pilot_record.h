// The 32-byte pilot record, stored unchanged in the roster file and in the high-score table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/nation.h"

inline constexpr size_t kPilotRecordBytes = 32;
inline constexpr size_t kPilotNameBytes = 24;  // at most 16 characters typed, then zeros

struct PilotRecord {
    std::array<uint8_t, kPilotNameBytes> name{};
    uint8_t nation = nation::kBritish;
    uint8_t kills = 0;   // adds modulo 256
    uint16_t score = 0;  // adds modulo 65536; little-endian on file
    uint8_t medals = 0;  // one bit per medal; the meaning depends on the nation
    std::array<uint8_t, 3> reserved{};

    bool operator==(const PilotRecord&) const = default;
};
