/*
 * Converts a pilot record to and from its fixed file layout, byte by byte, so the layout does not
 * depend on how the compiler arranges the struct or on the machine's byte order.
 */
#include "career/pilot_record_bytes.h"

#include <algorithm>

namespace {
constexpr size_t kNationAt = 24, kKillsAt = 25, kScoreAt = 26, kMedalsAt = 28, kReservedAt = 29;
}

PilotRecordBytes pilot_record_bytes(const PilotRecord& record) {
    PilotRecordBytes bytes{};
    std::copy(record.name.begin(), record.name.end(), bytes.begin());
    bytes[kNationAt] = record.nation;
    bytes[kKillsAt] = record.kills;
    // The score goes low byte first: 1000 is 03E8h, stored as E8h, then 03h.
    bytes[kScoreAt] = static_cast<uint8_t>(record.score & 0xFF);
    bytes[kScoreAt + 1] = static_cast<uint8_t>(record.score >> 8);
    bytes[kMedalsAt] = record.medals;
    std::copy(record.reserved.begin(), record.reserved.end(), bytes.begin() + kReservedAt);
    return bytes;
}

// The caller must supply a full kPilotRecordBytes; no length is checked here.
PilotRecord pilot_record_from_bytes(const uint8_t* bytes) {
    PilotRecord record;
    std::copy(bytes, bytes + kPilotNameBytes, record.name.begin());
    record.nation = bytes[kNationAt];
    record.kills = bytes[kKillsAt];
    record.score = static_cast<uint16_t>(bytes[kScoreAt] | (bytes[kScoreAt + 1] << 8));
    record.medals = bytes[kMedalsAt];
    std::copy(bytes + kReservedAt, bytes + kPilotRecordBytes, record.reserved.begin());
    return record;
}
