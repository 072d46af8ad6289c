/*
 * Keeps the pilot roster in memory and moves it to and from its file. Loading and saving go
 * through a byte buffer of eight full records, while pilot_count says how many of them are in use.
 * Pilots fill the slots from 0 without gaps and the slots beyond are zero; deleting restores that
 * order and keeps current_pilot on a used slot, or 0 when none is left.
 */
#include "career/roster.h"

#include <algorithm>
#include <array>

#include "career/list_file.h"
#include "career/pilot_record_bytes.h"
#include "game/game.h"

namespace {
constexpr uint16_t kRosterBytes = kRosterSlots * kPilotRecordBytes;

std::array<uint8_t, kRosterBytes> roster_bytes(const CareerState& career) {
    std::array<uint8_t, kRosterBytes> bytes{};
    for (size_t slot = 0; slot < kRosterSlots; ++slot) {
        const PilotRecordBytes record = pilot_record_bytes(career.roster[slot]);
        std::copy(record.begin(), record.end(), bytes.begin() + slot * kPilotRecordBytes);
    }
    return bytes;
}
}  // namespace

uint8_t load_roster(Game& g) {
    CareerState& career = g.career;
    std::array<uint8_t, kRosterBytes> bytes{};
    uint16_t bytes_read = 0;
    // The read goes to a local buffer, so a failure leaves roster and count as they were.
    if (read_list_file(g, kRosterFileName, bytes.data(), kRosterBytes, bytes_read) != 0) return 1;
    // Whole division drops a partial record: 100 bytes at 32 each count as 3 pilots.
    career.pilot_count = static_cast<uint8_t>(bytes_read / kPilotRecordBytes);
    // A trailing partial record is left out: the free slots stay zero, so a pilot enlisted into one
    // starts with no medals.
    for (size_t slot = 0; slot < kRosterSlots; ++slot) {
        career.roster[slot] = slot < career.pilot_count
                                  ? pilot_record_from_bytes(bytes.data() + slot * kPilotRecordBytes)
                                  : PilotRecord{};
    }
    return 0;
}

uint8_t save_roster(Game& g) {
    const std::array<uint8_t, kRosterBytes> bytes = roster_bytes(g.career);
    // Only the used slots are written: 3 pilots make 96 bytes.
    const uint16_t count = static_cast<uint16_t>(g.career.pilot_count * kPilotRecordBytes);
    return write_list_file(g, kRosterFileName, kRosterTempName, bytes.data(), count);
}

void delete_current_pilot(Game& g) {
    CareerState& career = g.career;
    // Without this return, count - 1 below would wrap around for an empty roster.
    if (career.pilot_count == 0) {
        career.roster.fill(PilotRecord{});
        career.current_pilot = 0;
        return;
    }
    const size_t count = career.pilot_count;
    // With three pilots and slot 1 deleted, slot 2 moves down to 1 and the fill below clears slot
    // 2.
    for (size_t slot = size_t{career.current_pilot} + 1; slot < count; ++slot) {
        career.roster[slot - 1] = career.roster[slot];
    }
    std::fill(career.roster.begin() + static_cast<std::ptrdiff_t>(count - 1), career.roster.end(),
              PilotRecord{});
    career.pilot_count = static_cast<uint8_t>(count - 1);
    if (career.pilot_count == 0) {
        career.current_pilot = 0;
    } else if (career.current_pilot > career.pilot_count - 1) {
        // The last pilot was deleted, so the choice steps back: from slot 2 of three to slot 1 of
        // two.
        career.current_pilot = static_cast<uint16_t>(career.pilot_count - 1);
    }
}

PilotRecord& current_pilot_record(Game& g) {
    return g.career.roster[g.career.current_pilot];
}
