// Numbers written into fixed places of a text line.
#pragma once

#include <cstddef>
#include <cstdint>

// Fills the `width` characters at `field` with "0", then writes the decimal digits of number from the
// right end: 7 in three places is 007, 153 in four is 0153. A number with more digits than places keeps
// its last digits (12345 in four places shows 2345); nothing is written outside the field.
void write_decimal_field(uint16_t number, uint8_t* field, size_t width);
