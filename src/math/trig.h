// Sine and cosine by table: values -255..255 stand for -1..1.
#pragma once

#include <array>
#include <cstdint>

#include "math/angle.h"
#include "math/sine_quarter.h"

namespace detail {
// The whole turn from its first quarter, so the halves and quarters mirror exactly.
constexpr std::array<int16_t, 256> build_sine_table() {
    std::array<int16_t, 256> table{};
    for (int i = 0; i <= 64; ++i) table[i] = sine_quarter[i];
    for (int i = 1; i < 64; ++i) table[64 + i] = sine_quarter[64 - i];
    for (int i = 0; i < 128; ++i) table[128 + i] = static_cast<int16_t>(-table[i]);
    return table;
}
}  // namespace detail

inline constexpr std::array<int16_t, 256> sine_table = detail::build_sine_table();

constexpr int16_t sin8(Angle8 a) {
    return sine_table[a];
}
constexpr int16_t cos8(Angle8 a) {
    return sine_table[static_cast<uint8_t>(a + kQuarterTurn)];
}
