// The BIOS teletype, window scroll and cursor, and DOS 09h: text cells in modes 2 and 3, 8x8 glyphs drawn
// straight into the visible page in the graphics modes.
#include <algorithm>

#include "pc/pc.h"
#include "pc/rom_font.h"

namespace {

// Text modes use TextConsole::kColumns instead, so code shared by both kinds of mode must choose
// its width first.
constexpr int kGraphicsColumns = 40;  // 8-pixel cells across 320 pixels

// One pixel row of one 8-pixel cell, in the visible page of mode 4 or 0Dh.
void store_cell_row(Video& video, int column, int y, uint8_t bits, uint8_t colour) {
    if (video.is_ega()) {
        // An EGA byte covers eight pixels of one plane, so a cell row is one offset, 40 to a pixel
        // row.
        const uint32_t offset = video.page * Video::kEgaPageBytes + static_cast<uint32_t>(y * 40 + column);
        // Planes whose colour bit is clear are written as 0 rather than skipped, which makes the
        // glyph opaque. Colour 5 with bits F0h stores F0h in planes 0 and 2, and 0 in planes 1 and
        // 3.
        for (int p = 0; p < 4; ++p) video.set_plane_byte(p, offset, (colour >> p & 1) ? bits : 0);
        return;
    }
    // Repeats the two-bit colour across four pixels: colour 2 gives AAh.
    const uint8_t pattern = static_cast<uint8_t>((colour & 3) * 0x55);
    const uint32_t offset = Video::cga_offset(column * 8, y);
    uint8_t two_bits_each[2] = {0, 0};
    for (int i = 0; i < 8; ++i) {
        // Each font bit widens to a two-bit pixel, four to a byte. Bits 81h become C0h and 03h,
        // and colour 2 then leaves 80h and 02h.
        if (bits & (0x80 >> i)) two_bits_each[i / 4] |= static_cast<uint8_t>(3 << ((3 - i % 4) * 2));
    }
    video.cga[offset] = two_bits_each[0] & pattern;
    video.cga[offset + 1] = two_bits_each[1] & pattern;
}

// Copies one pixel row of the cells left..right from row `from` to row `to`.
void copy_cell_rows(Video& video, int left, int right, int from, int to) {
    if (video.is_ega()) {
        const uint32_t page = video.page * Video::kEgaPageBytes;
        for (int c = left; c <= right; ++c) {
            // The mask wraps the index at 64K, so a high page number cannot run past it.
            video.ega[(page + static_cast<uint32_t>(to * 40 + c)) & 0xFFFF] =
                video.ega[(page + static_cast<uint32_t>(from * 40 + c)) & 0xFFFF];
        }
        return;
    }
    // A cell is two bytes wide here, so cells 3 to 4 are bytes 6 to 9 of the row.
    for (int c = left * 2; c <= right * 2 + 1; ++c) {
        video.cga[Video::cga_offset(0, to) + static_cast<uint32_t>(c)] =
            video.cga[Video::cga_offset(0, from) + static_cast<uint32_t>(c)];
    }
}

void scroll_graphics(Video& video, int lines, uint8_t colour, int top, int left, int bottom, int right) {
    const int height = bottom - top + 1;
    // Zero lines, or more than the window has, becomes the full height: the copy loop then runs no
    // times and the fill loop clears the whole window.
    if (lines == 0 || lines > height) lines = height;
    // Works from the top down, so each row is read before it is overwritten. Scrolling rows 0 to
    // 24 by one moves rows 1 to 24 up and leaves row 24 to be filled.
    for (int row = top; row + lines <= bottom; ++row) {
        for (int y = 0; y < 8; ++y) copy_cell_rows(video, left, right, (row + lines) * 8 + y, row * 8 + y);
    }
    for (int row = bottom - lines + 1; row <= bottom; ++row) {
        for (int c = left; c <= right; ++c) {
            // With all bits set the cell becomes a solid block, so in graphics modes the attribute
            // is a pixel colour.
            for (int y = 0; y < 8; ++y) store_cell_row(video, c, row * 8 + y, 0xFF, colour);
        }
    }
}

void scroll_text(TextConsole& console, int lines, uint8_t attribute, int top, int left, int bottom,
                 int right) {
    const int height = bottom - top + 1;
    if (lines == 0 || lines > height) lines = height;
    for (int row = top; row <= bottom; ++row) {
        for (int c = left; c <= right; ++c) {
            // Move and fill share one pass: a source below the window yields a blank in the new
            // attribute, and rows further down are still unchanged when they are read.
            const int source = row + lines;
            console.at(row, c) = source <= bottom ? console.at(source, c) : TextCell{' ', attribute};
        }
    }
}

}  // namespace

void Pc::bios_scroll_up(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                        uint8_t right) {
    const int columns = video.is_graphics() ? kGraphicsColumns : TextConsole::kColumns;
    // Windows are clipped to the screen, so a right edge of 79 becomes 39 in a graphics mode.
    const int last_row = std::min<int>(bottom, TextConsole::kRows - 1);
    const int last_column = std::min(static_cast<int>(right), columns - 1);
    // Also turns away inverted windows, so the scroll helpers can rely on a height of at least one
    // row.
    if (top > last_row || left > last_column) return;
    if (video.is_graphics()) {
        scroll_graphics(video, lines, attribute, top, left, last_row, last_column);
    } else {
        scroll_text(console, lines, attribute, top, left, last_row, last_column);
    }
}

// The position is stored unclipped and shared by all pages; bios_teletype clips it when drawing.
void Pc::bios_set_cursor(uint8_t /*page*/, uint8_t row, uint8_t column) {
    console.cursor_row = row;
    console.cursor_column = column;
}

void Pc::bios_teletype(uint8_t code) {
    const bool graphics = video.is_graphics();
    const int columns = graphics ? kGraphicsColumns : TextConsole::kColumns;
    const int row = std::min<int>(console.cursor_row, TextConsole::kRows - 1);
    const int column = std::min(static_cast<int>(console.cursor_column), columns - 1);
    bool line_feed = false;

    switch (code) {
        case 0x07:
            speaker.beep();
            host.speaker_changed(*this);
            return;
        case 0x08:
            // Only moves, erasing nothing and stopping at column 0. That is why dos_buffered_input
            // sends backspace, space, backspace to rub out a character.
            if (console.cursor_column > 0) --console.cursor_column;
            return;
        case 0x0D:
            console.cursor_column = 0;
            return;
        case 0x0A:
            line_feed = true;
            break;
        default:
            if (graphics) {
                const auto& font = rom_font();
                for (int y = 0; y < 8; ++y) {
                    // Codes from 128 up have no glyph and draw as an empty cell.
                    const uint8_t bits = code < kRomFontGlyphs ? font[static_cast<size_t>(code * 8 + y)] : 0;
                    store_cell_row(video, column, row * 8 + y, bits, console.teletype_colour);
                }
            } else {
                // Only the code changes; the cell keeps the attribute it had.
                console.at(row, column).code = code;
            }
            // A character in the last column wraps at once: after column 79 in text the cursor is
            // at column 0, and the line feed below moves it down or scrolls.
            if (column + 1 < columns) {
                console.cursor_column = static_cast<uint8_t>(column + 1);
                return;
            }
            console.cursor_column = 0;
            line_feed = true;
            break;
    }
    if (!line_feed) return;
    if (row + 1 < TextConsole::kRows) {
        console.cursor_row = static_cast<uint8_t>(row + 1);
        return;
    }
    // At the bottom the screen moves up a line; the new line takes the attribute under the cursor.
    const uint8_t fill = graphics ? 0 : console.at(row, std::min(column, columns - 1)).attribute;
    bios_scroll_up(1, fill, 0, 0, TextConsole::kRows - 1, static_cast<uint8_t>(columns - 1));
    console.cursor_row = TextConsole::kRows - 1;
}

void Pc::dos_print_string(const uint8_t* dollar_terminated) {
    // Only a dollar sign ends the string, so the caller must supply one; a zero byte is printed
    // like any other code.
    for (const uint8_t* p = dollar_terminated; *p != '$'; ++p) {
        if (*p == '\t') {
            // A tab prints at least one space: from column 5 it prints three, from column 8 eight.
            // At the right edge the wrap to column 0 also ends the loop.
            do bios_teletype(' ');
            while (console.cursor_column % 8 != 0);
        } else {
            bios_teletype(*p);
        }
    }
}
