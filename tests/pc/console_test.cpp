/*
 * Drives the console services of a Pc with keys queued in a FakeHost, and checks what they leave
 * in the text cells, the cursor, the input block, the beep count and the pixels. Keys have to be
 * queued before dos_buffered_input runs, as that call consumes them until Enter. Printed text and
 * echoed input move the same cursor, in text and graphics modes alike. The graphics tests read the
 * drawn cells back and compare them with the ROM font.
 */
#include <gtest/gtest.h>

#include <string>

#include "pc/pc.h"
#include "support/fake_host.h"

namespace {

struct ConsoleTest : ::testing::Test {
    // Declared before pc, which keeps using it, so it is built first and destroyed last.
    FakeHost host;
    Pc pc{host};

    std::string row_text(int row, int from, int count) const {
        std::string s;
        for (int c = from; c < from + count; ++c) s += static_cast<char>(pc.console.at(row, c).code);
        return s;
    }
    // The text must contain a '$', which ends it and is not printed.
    void print(const char* text) { pc.dos_print_string(reinterpret_cast<const uint8_t*>(text)); }
    // The 8 rows of the glyph drawn in the 8x8 cell at text (row, column), read back from the visible page
    // as the bits of the pixels that have `colour`.
    std::array<uint8_t, 8> cell(int row, int column, uint8_t colour) const {
        std::array<uint8_t, 8> rows{};
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The leftmost pixel goes into the top bit, the same layout as a font byte, so
                // cells and glyphs compare directly.
                if (pc.video.visible_pixel(column * 8 + x, row * 8 + y) == colour) rows[y] |= 0x80 >> x;
            }
        }
        return rows;
    }
    std::array<uint8_t, 8> glyph(uint8_t code) const {
        std::array<uint8_t, 8> rows{};
        for (int y = 0; y < 8; ++y)
            rows[y] = pc.rom_read(0xF000, static_cast<uint16_t>(0xFA6E + code * 8 + y));
        return rows;
    }
};

TEST_F(ConsoleTest, RomFontHasTheGlyphsAtF000FA6E) {
    EXPECT_EQ(glyph('A'), (std::array<uint8_t, 8>{0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}));
    EXPECT_EQ(glyph(' '), (std::array<uint8_t, 8>{}));
    // Both pairs reach one linear address: 0xFFA60 + 0x0E and 0xF0000 + 0xFA6E are both 0xFFA6E.
    EXPECT_EQ(pc.rom_read(0xFFA6, 0x000E + 8 * 'A'), 0x30);  // the same byte by another segment:offset
    EXPECT_EQ(pc.rom_read(0xF000, 0xFA6E + 1024), 0);        // nothing for codes of 128 and more
    for (int code = 33; code < 127; ++code) EXPECT_NE(glyph(static_cast<uint8_t>(code)), glyph(' ')) << code;
}

TEST_F(ConsoleTest, PrintStringMovesOnCrAndLfAndScrollsAtTheBottom) {
    pc.bios_set_mode(3);
    pc.bios_set_cursor(0, 1, 0);
    print("TITLE\r\n\r\n DO YOU?$ignored");
    EXPECT_EQ(row_text(1, 0, 5), "TITLE");
    // Nine columns are read for eight characters, so the final blank shows that printing stopped
    // at the '$'.
    EXPECT_EQ(row_text(3, 0, 9), " DO YOU? ");
    EXPECT_EQ(pc.console.cursor_row, 3);
    EXPECT_EQ(pc.console.cursor_column, 8);

    pc.bios_set_cursor(0, 24, 78);
    // X and Y fill columns 78 and 79 of the bottom row. The scroll then lifts the screen by one
    // row, which takes the earlier line from 3 to 2.
    print("XYZ$");  // Z wraps onto a fresh bottom line
    EXPECT_EQ(row_text(23, 78, 2), "XY");
    EXPECT_EQ(row_text(24, 0, 2), "Z ");
    EXPECT_EQ(row_text(2, 0, 9), " DO YOU? ");
}

TEST_F(ConsoleTest, TextScreenPixelsShowTheCellsInTheirAttributeColours) {
    pc.bios_set_mode(3);
    EXPECT_EQ(pc.screen_width(), 640);
    // Attribute 0x1E is colour 14 on background 1, and the cell at row 2, column 3 starts at pixel
    // (24, 16).
    pc.console.at(2, 3) = TextCell{'A', 0x1E};
    std::array<uint8_t, 8> yellow{}, blue{};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const uint8_t colour = pc.screen_pixel(24 + x, 16 + y);
            if (colour == 14) yellow[y] |= 0x80 >> x;
            if (colour == 1) blue[y] |= 0x80 >> x;
        }
    }
    EXPECT_EQ(yellow, glyph('A'));
    for (int y = 0; y < 8; ++y) EXPECT_EQ(blue[y], static_cast<uint8_t>(~glyph('A')[y]));
    pc.bios_set_mode(4);
    EXPECT_EQ(pc.screen_width(), 320);
}

TEST_F(ConsoleTest, ScrollUpMovesAWindowAndZeroLinesClearsIt) {
    pc.bios_set_mode(3);
    for (int r = 0; r < 4; ++r) pc.console.at(r, 1).code = static_cast<uint8_t>('a' + r);
    // The arguments are line count, fill attribute, then top, left, bottom and right of the
    // window. Rows 1 to 3 lose 'b' and gain a blank, while 'a' in row 0 stays.
    pc.bios_scroll_up(1, 0x1F, 1, 1, 3, 1);
    EXPECT_EQ(row_text(0, 1, 1) + row_text(1, 1, 1) + row_text(2, 1, 1) + row_text(3, 1, 1), "acd ");
    EXPECT_EQ(pc.console.at(3, 1).attribute, 0x1F);
    EXPECT_EQ(pc.console.at(3, 0).attribute, 0x07);  // outside the window

    pc.bios_scroll_up(0, 0x07, 0, 0, 24, 79);
    EXPECT_EQ(row_text(0, 0, 4), "    ");
    EXPECT_EQ(pc.console.at(3, 1).attribute, 0x07);
}

TEST_F(ConsoleTest, LineInputEchoesEditsRefusesPastMaxAndStoresTheReturn) {
    pc.bios_set_mode(3);
    pc.bios_set_cursor(0, 22, 4);
    // The first byte is the room including the return, so 5 allows four characters. The count goes
    // into byte 1 without the return, and the text starts at byte 2.
    uint8_t block[8] = {5, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    host.type_text("AB");
    host.type(0x08, scan::kBackspace);
    host.type_extended(scan::kLeft);  // no meaning in line input
    host.type_text("CDEFG");          // room for four characters: F and G are refused
    host.type(0x0D, scan::kEnter);
    pc.dos_buffered_input(block);

    EXPECT_EQ(block[1], 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block + 2), 5), "ACDE\r");
    EXPECT_EQ(row_text(22, 4, 6), "ACDE  ");
    EXPECT_EQ(pc.speaker.beep_count(), 2u);
    EXPECT_EQ(pc.console.cursor_column, 0);  // the return echoes alone: column 0 of the same row
    EXPECT_EQ(pc.console.cursor_row, 22);
}

TEST_F(ConsoleTest, LineInputEscDiscardsTheLineTypedSoFar) {
    pc.bios_set_mode(3);
    pc.bios_set_cursor(0, 22, 4);
    print("NAME:$");
    uint8_t block[8] = {5, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    host.type(0x1B, scan::kEsc);  // nothing typed yet: nothing happens
    host.type_text("ABC");
    host.type(0x1B, scan::kEsc);
    host.type_text("XY");
    host.type(0x09, 0x0F);  // Tab, like every other control key, is ignored
    host.type(0x0D, scan::kEnter);
    pc.dos_buffered_input(block);

    EXPECT_EQ(block[1], 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block + 2), 3), "XY\r");
    EXPECT_EQ(row_text(22, 4, 10), "NAME:XY   ");  // the prompt stays; ABC is rubbed out
    EXPECT_EQ(pc.speaker.beep_count(), 0u);
}

TEST_F(ConsoleTest, LineInputBackspaceAtTheStartDoesNothingAndAClosedFrontStopsIt) {
    pc.bios_set_mode(3);
    uint8_t block[4] = {3, 0, 0, 0};
    host.type(0x08, scan::kBackspace);
    host.type_text("Q");
    // Running out of keys ends the wait with an exception, yet 'Q' is already in the block, since
    // characters are stored as they are typed.
    EXPECT_THROW(pc.dos_buffered_input(block), PcPowerOff);  // nobody presses Enter
    EXPECT_EQ(row_text(0, 0, 2), "Q ");
    EXPECT_EQ(block[2], 'Q');
}

TEST_F(ConsoleTest, GraphicsEchoDrawsGlyphsInTheVisibleEgaPage) {
    pc.bios_set_mode(0x0D);
    pc.video.set_plane_byte(1, 0x2000 + 176 * 40 + 4, 0xFF);  // the back buffer is not touched
    pc.bios_set_cursor(0, 22, 4);
    print("PILOT NAME:$");
    uint8_t block[20] = {17};
    host.type_text("BX");
    host.type(0x08, scan::kBackspace);
    host.type_text("A");
    host.type(0x0D, scan::kEnter);
    pc.dos_buffered_input(block);

    EXPECT_EQ(cell(22, 4, 15), glyph('P'));
    // The prompt's 11 characters fill columns 4 to 14, so the input starts at 15.
    EXPECT_EQ(cell(22, 15, 15), glyph('B'));
    EXPECT_EQ(cell(22, 16, 15), glyph('A'));  // X was erased and A written over it
    EXPECT_EQ(cell(22, 17, 15), glyph(' '));
    std::array<uint8_t, 8> inverse{};
    for (int y = 0; y < 8; ++y) inverse[y] = static_cast<uint8_t>(~glyph('P')[y]);
    EXPECT_EQ(cell(22, 4, 0), inverse);  // opaque: the rest of the cell is black
    EXPECT_EQ(pc.video.plane_byte(1, 0x2000 + 176 * 40 + 4), 0xFF);
}

TEST_F(ConsoleTest, GraphicsEchoDrawsGlyphsIntoCgaMemoryInColourThree) {
    pc.bios_set_mode(4);
    // Leaves pixels of colour 2 inside the cell to be drawn. The check for colour 0 below fails
    // unless the glyph's background overwrites them.
    pc.video.cga[Video::cga_offset(8, 9)] = 0xAA;
    pc.bios_set_cursor(0, 1, 1);
    print("M$");
    EXPECT_EQ(cell(1, 1, 3), glyph('M'));
    std::array<uint8_t, 8> inverse{};
    for (int y = 0; y < 8; ++y) inverse[y] = static_cast<uint8_t>(~glyph('M')[y]);
    EXPECT_EQ(cell(1, 1, 0), inverse);
    EXPECT_EQ(pc.console.cursor_column, 2);
}

TEST_F(ConsoleTest, GraphicsTeletypeScrollsThePageAtTheBottom) {
    pc.bios_set_mode(4);
    pc.bios_set_cursor(0, 24, 0);
    // The line feed on row 24 moves the page up by one text row and keeps the cursor on the bottom
    // row.
    print("W\r\n$");
    EXPECT_EQ(cell(23, 0, 3), glyph('W'));
    EXPECT_EQ(cell(24, 0, 3), glyph(' '));
    EXPECT_EQ(pc.console.cursor_row, 24);
}

}  // namespace
