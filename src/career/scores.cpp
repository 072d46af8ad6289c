/*
 * Loads and saves the high-score table as one block of fixed size. Both directions treat the ranks
 * and the reserved pair as a single run of slots, so the order in the file is settled in one
 * place.
 */
#include "career/scores.h"

#include <algorithm>
#include <array>

#include "career/list_file.h"
#include "career/pilot_record_bytes.h"
#include "game/game.h"

namespace {
using TableBytes = std::array<uint8_t, kScoreTableBytes>;

constexpr size_t kSlots = kScoreTableBytes / kPilotRecordBytes;

// Slots 0..5 are the ranks, 6 and 7 the reserved pair, as they lie in the file.
template <class Table>
auto& slot_of(Table& table, size_t slot) {
    // auto& keeps the table's constness, so the same function serves reading and writing: slot 7
    // is reserved[1].
    return slot < kScoreRanks ? table.ranks[slot] : table.reserved[slot - kScoreRanks];
}

TableBytes table_bytes(const ScoreTable& table) {
    TableBytes bytes{};
    for (size_t slot = 0; slot < kSlots; ++slot) {
        const PilotRecordBytes record = pilot_record_bytes(slot_of(table, slot));
        std::copy(record.begin(), record.end(), bytes.begin() + slot * kPilotRecordBytes);
    }
    return bytes;
}
}  // namespace

uint8_t load_scores(Game& g) {
    ScoreTable& table = g.career.score_table;
    // The buffer starts as the present table, not as zeros: all slots are taken back from it
    // whatever bytes_read says, so bytes the read leaves untouched keep their present values.
    TableBytes bytes = table_bytes(table);
    uint16_t bytes_read = 0;
    if (read_list_file(g, kScoresFileName, bytes.data(), kScoreTableBytes, bytes_read) != 0) return 1;
    for (size_t slot = 0; slot < kSlots; ++slot) {
        slot_of(table, slot) = pilot_record_from_bytes(bytes.data() + slot * kPilotRecordBytes);
    }
    return 0;
}

uint8_t save_scores(Game& g) {
    const TableBytes bytes = table_bytes(g.career.score_table);
    return write_list_file(g, kScoresFileName, kScoresTempName, bytes.data(), kScoreTableBytes);
}
