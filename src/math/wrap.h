// 16-bit and 8-bit wrap-around arithmetic without C++ signed overflow: every sum goes through a wider
// type and is cut back to the width of the variable it lands in.
#pragma once

#include <cstdint>

constexpr int16_t wrap_s16(int32_t v) {
    return static_cast<int16_t>(static_cast<uint16_t>(v));
}
constexpr uint16_t wrap_u16(int32_t v) {
    return static_cast<uint16_t>(v);
}
constexpr int8_t wrap_s8(int32_t v) {
    return static_cast<int8_t>(static_cast<uint8_t>(v));
}
constexpr uint8_t wrap_u8(int32_t v) {
    return static_cast<uint8_t>(v);
}

// The same bits read the other way.
constexpr int16_t as_signed(uint16_t v) {
    return static_cast<int16_t>(v);
}
constexpr int8_t as_signed(uint8_t v) {
    return static_cast<int8_t>(v);
}
constexpr uint16_t as_unsigned(int16_t v) {
    return static_cast<uint16_t>(v);
}
constexpr uint8_t as_unsigned(int8_t v) {
    return static_cast<uint8_t>(v);
}

constexpr int16_t add_s16(int16_t a, int32_t b) {
    return wrap_s16(a + b);
}
constexpr int16_t sub_s16(int16_t a, int32_t b) {
    return wrap_s16(a - b);
}
constexpr int16_t neg_s16(int16_t a) {
    return wrap_s16(-static_cast<int32_t>(a));
}
constexpr int8_t add_s8(int8_t a, int32_t b) {
    return wrap_s8(a + b);
}
constexpr uint8_t add_u8(uint8_t a, int32_t b) {
    return wrap_u8(a + b);
}

// Magnitudes as unsigned words: |-32768| is 32768, |-128| is 128.
constexpr uint16_t magnitude16(int16_t v) {
    return v < 0 ? static_cast<uint16_t>(-static_cast<int32_t>(v)) : static_cast<uint16_t>(v);
}
// a and b less than `distance` apart along one axis, the difference taken with 16-bit wrap-around.
constexpr bool within(int16_t a, int16_t b, uint16_t distance) {
    return magnitude16(sub_s16(a, b)) < distance;
}
constexpr uint8_t magnitude8(int8_t v) {
    return v < 0 ? static_cast<uint8_t>(-static_cast<int32_t>(v)) : static_cast<uint8_t>(v);
}

// Comparisons of words whose bits are read as signed or as unsigned, whatever type holds them.
constexpr bool less_signed(uint16_t a, uint16_t b) {
    return as_signed(a) < as_signed(b);
}
constexpr bool less_unsigned(int16_t a, int16_t b) {
    return as_unsigned(a) < as_unsigned(b);
}
