#include "shell/state_hash.h"

namespace {

// splitmix64 of the place, made odd so that every weight can be divided out again.
constexpr uint64_t mixed_weight(uint64_t place) {
    uint64_t z = place + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return (z ^ (z >> 31)) | 1;
}

constexpr std::array<uint64_t, StateHash::kTabledPlaces> weight_table() {
    std::array<uint64_t, StateHash::kTabledPlaces> table{};
    for (size_t i = 0; i < table.size(); ++i) table[i] = mixed_weight(i);
    return table;
}

// The number that multiplied by the odd `w` gives 1, modulo 2^64 (Newton's iteration doubles the correct
// low bits each step, from the 3 that w itself gets right).
uint64_t inverse(uint64_t w) {
    uint64_t x = w;
    for (int i = 0; i < 5; ++i) x *= 2 - w * x;
    return x;
}

}  // namespace

const std::array<uint64_t, StateHash::kTabledPlaces> StateHash::kPlaceWeights = weight_table();

int64_t StateHash::one_field_difference(uint64_t recorded, uint64_t now, size_t place) {
    return static_cast<int64_t>((recorded - now) * inverse(weight(place)));
}

void TraceFields::open(const char* name) {
    Level level;
    if (name) {
        level.name = name;
    } else if (!levels_.empty()) {  // an element of an array
        level.name = "[" + std::to_string(levels_.back().elements++) + "]";
    }
    levels_.push_back(level);
}

std::string TraceFields::path() const {
    std::string p;
    for (const Level& level : levels_) {
        if (level.name.empty()) continue;
        if (!p.empty() && level.name[0] != '[') p += '.';
        p += level.name;
    }
    if (!p.empty()) p += '.';
    return p;
}
