/*
 * Writes a number right-aligned into a fixed field by taking decimal digits off its low end.
 */
#include "career/decimal_field.h"

void write_decimal_field(uint16_t number, uint8_t* field, size_t width) {
    for (size_t i = 0; i < width; ++i) field[i] = '0';
    size_t place = width;
    while (place > 0) {
        field[--place] = static_cast<uint8_t>('0' + number % 10);
        number = static_cast<uint16_t>(number / 10);
        // For 42 in four places this stops after two digits, leaving the zeros filled in above.
        if (number == 0) break;
    }
}
