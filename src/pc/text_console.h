// The 80x25 text console (modes 2 and 3) and the BIOS cursor the teletype writes at.
#pragma once

#include <array>
#include <cstdint>

struct TextCell {
    uint8_t code = ' ';
    uint8_t attribute = 0x07;
};

struct TextConsole {
    static constexpr int kColumns = 80;
    static constexpr int kRows = 25;
    std::array<TextCell, kColumns * kRows> cells{};
    uint8_t cursor_row = 0;
    uint8_t cursor_column = 0;
    uint8_t teletype_colour = 3;  // colour of the glyphs the teletype draws in a graphics mode

    TextCell& at(int row, int column) { return cells[static_cast<size_t>(row * kColumns + column)]; }
    const TextCell& at(int row, int column) const {
        return cells[static_cast<size_t>(row * kColumns + column)];
    }
};
