// The 16-byte record shared by every world table, and the walk over a table up to its FFFFh word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "game/nation.h"

struct WorldObject {
    uint8_t life = 0;  // strength of aircraft and balloons; steps or frames left of effects; 0 = empty
    uint8_t kind = 0;  // kind code and flags
    int16_t x = 0;
    int16_t alt = 0;
    int16_t z = 0;
    uint16_t bank = 0;       // index into the image-bank table
    uint8_t heading = 0;     // object sense: moves along (cos h, +sin h)
    uint8_t speed = 0;       // about speed/4 units per frame; 0 never moves
    uint8_t roll = 0;        // read as signed
    uint8_t pitch = 0;       // read as signed, positive nose down
    uint8_t rounds = 0;      // rounds left; 255 armed, 0 flown passively
    uint8_t side_skill = 0;  // bit 0 the nation it flies for, bits 1-2 skill
};
static_assert(sizeof(WorldObject) == 16);

namespace kind {
inline constexpr uint8_t kAircraft = 0x00;
inline constexpr uint8_t kBalloon = 0x01;
// A bullet, smoke puff, flak burst or dying aircraft; as a bit (set for dying balloons and clouds too),
// what is drawn as one plain picture and is never a target.
inline constexpr uint8_t kEffect = 0x80;
inline constexpr uint8_t kDyingBalloon = 0x81;
inline constexpr uint8_t kCloud = 0x83;
}  // namespace kind

// Image-bank table entries the simulation names.
namespace bank {
inline constexpr uint16_t kBritishAircraft = 0, kBalloon = 1, kGermanAircraft = 2, kGermanAircraft2 = 3,
                          kCloud = 4;
inline constexpr uint16_t kSmokeSmallest = 8, kSmokeLargest = 11, kBullet = 12, kFlakBurst = 13;
}  // namespace bank

// The first word of a record (life in the low byte, kind in the high byte); FFFFh ends a table.
inline constexpr uint16_t kTableEnd = 0xFFFF;
constexpr uint16_t first_word(const WorldObject& r) {
    return static_cast<uint16_t>(r.life | (r.kind << 8));
}
constexpr void set_first_word(WorldObject& r, uint16_t word) {
    r.life = static_cast<uint8_t>(word);
    r.kind = static_cast<uint8_t>(word >> 8);
}
constexpr bool is_table_end(const WorldObject& r) {
    return first_word(r) == kTableEnd;
}
constexpr void mark_table_end(WorldObject& r) {
    set_first_word(r, kTableEnd);
}

constexpr uint8_t side_of(const WorldObject& r) {
    return r.side_skill & 1;
}
constexpr uint8_t skill_of(const WorldObject& r) {
    return (r.side_skill >> 1) & 3;
}

// Calls visit(record, slot) for every record with life != 0 from slot `first` up to the FFFFh word.
// visit may return false to end the walk early. Returns the slot where the walk stopped.
template <class Table, class Visit>
size_t walk_table(Table& table, size_t first, Visit&& visit) {
    size_t slot = first;
    for (; slot < table.size() && !is_table_end(table[slot]); ++slot) {
        if (table[slot].life == 0) continue;
        if constexpr (std::is_same_v<decltype(visit(table[slot], slot)), bool>) {
            if (!visit(table[slot], slot)) break;
        } else {
            visit(table[slot], slot);
        }
    }
    return slot;
}
