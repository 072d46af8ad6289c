// The counted tables (bullets of both sides, smoke puffs) keep their live records packed at the front.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/world_object.h"

// Closes up a counted table over its slot `slot`: slots slot+1 .. count move down by one, the first slot
// past the live ones included, so that an empty record follows the live ones again, and count drops by one.
// When every slot is live, the slot past them is the end word, which stays where it is; the last slot is
// emptied in its place.
template <class Table>
void close_up_slot(Table& table, uint8_t& count, size_t slot) {
    const size_t slots = table.size() - 1;  // the last array element holds the end word
    const size_t last = count < slots ? count : slots - 1;
    for (size_t i = slot; i < last; ++i) table[i] = table[i + 1];
    if (count >= slots) table[slots - 1].life = 0;
    --count;
}
