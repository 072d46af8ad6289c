/*
 * Hands out table bytes in order, so the same starting index repeats the sequence.
 */
#include "math/random.h"

#include "game/game.h"
#include "math/random_table.h"
#include "math/wrap.h"

uint8_t random_byte(Game& g) {
    const uint8_t value = random_table[g.math.random_index];
    g.math.random_index = wrap_u8(g.math.random_index + 1);
    return value;
}
