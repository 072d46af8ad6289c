/*
 * Draws characters on both adapters and compares them, pixel by pixel, with the 8 by 8 font read
 * from the PC's ROM, or checks only where the cursor ends. CGA rounds a character's column down to
 * a multiple of 4, EGA to a multiple of 8 with the black cell still at the exact cursor. The
 * cursor itself is not rounded: draw_text moves it 8 columns a character from where it stood,
 * while draw_glyph leaves it alone.
 */
#include "gfx/text.h"

#include "gfx/rect.h"
#include "screen_fixture.h"

namespace {

// The BIOS font has eight bytes a character, top row first, so 'A' (65) starts at 0xFA6E + 520 =
// 0xFC76.
uint8_t font_row(const Pc& pc, uint8_t code, int row) {
    return pc.rom_read(0xF000, static_cast<uint16_t>(0xFA6E + 8 * code + row));
}
// Bit 7 is the leftmost pixel, hence the shift of 7 for column 0.
bool foreground(const Pc& pc, uint8_t code, int row, int column) {
    return font_row(pc, code, row) >> (7 - column) & 1;
}

TEST(CgaText, CellsStartAtMultiplesOfFourWithBlackBackgrounds) {
    Screen s(Adapter::kCga);
    s.clear(1);
    s.g.gfx.draw.pen_colour = 4;  // dither 0 3 0 3, not shifted on odd rows
    // 50 is no multiple of 4: the cells start at 48, yet the cursor ends at 50 + 16 = 66.
    s.g.gfx.draw.cursor_x = 50;
    s.g.gfx.draw.cursor_y = 21;
    draw_text(s.g, "AW");
    EXPECT_EQ(s.g.gfx.draw.cursor_x, 66);
    EXPECT_EQ(s.g.gfx.draw.cursor_y, 21);
    for (int i = 0; i < 2; ++i) {
        const uint8_t code = "AW"[i];
        const int x0 = 48 + 8 * i;
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                // Cells start on even columns, so the pattern follows the column within the cell.
                // Lit font pixels in even columns are black too, just like the background.
                const uint8_t want = foreground(s.pc, code, row, column) ? (column % 2 ? 3 : 0) : 0;
                ASSERT_EQ(s.pixel(x0 + column, 21 + row), want)
                    << "char " << i << " row " << row << " col " << column;
            }
        }
    }
    // The two cells cover columns 48..63 and rows 21..28; these four pixels lie just outside, one
    // on each side.
    EXPECT_EQ(s.pixel(47, 21), 1);
    EXPECT_EQ(s.pixel(64, 21), 1);
    EXPECT_EQ(s.pixel(50, 20), 1);
    EXPECT_EQ(s.pixel(50, 29), 1);
}

TEST(EgaText, BlackCellsSitAtTheCursorAndGlyphsAreXoredAtMultiplesOfEight) {
    Screen s(Adapter::kEga);
    s.clear(6);
    s.g.gfx.draw.pen_colour = 11;
    s.g.gfx.draw.cursor_x = 52;
    s.g.gfx.draw.cursor_y = 30;
    draw_text(s.g, "MW");
    EXPECT_EQ(s.g.gfx.draw.cursor_x, 68);
    s.expect_controller_at_rest();
    for (int y = 30; y < 38; ++y) {
        for (int x = 44; x < 72; ++x) {
            // Black backing 52..67; glyphs in the plane bytes 48..55 and 56..63.
            const uint8_t under = x >= 52 && x <= 67 ? 0 : 6;
            const int glyph_x = x - 48;
            const bool fg =
                glyph_x >= 0 && glyph_x < 16 && foreground(s.pc, "MW"[glyph_x / 8], y - 30, glyph_x % 8);
            // Glyph pixels in columns 48..51 fall on the old background and become 6 ^ 11 = 13,
            // while those on the black cell become 11. Columns 64..67 are black with no glyph over
            // them.
            ASSERT_EQ(s.pixel(x, y), fg ? under ^ 11 : under) << x << "," << y;
        }
    }
}

// The first cell and the last whole one (312, where callers may still put a character).
TEST(EgaText, TextOutsideTheClipWindowGetsNoBlackCell) {
    for (const int16_t x0 : {0, 312}) {
        SCOPED_TRACE(x0);
        Screen s(Adapter::kEga);
        s.clear(5);  // window 16..304
        s.g.gfx.draw.pen_colour = 15;
        s.g.gfx.draw.cursor_x = x0;
        s.g.gfx.draw.cursor_y = 0;
        draw_glyph(s.g, 'H');
        EXPECT_EQ(s.g.gfx.draw.cursor_x, x0);
        EXPECT_EQ(s.g.gfx.draw.pen_colour, 15);
        // The cell's rectangle is still left in the drawing registers, although none of it was
        // filled.
        EXPECT_EQ(s.g.gfx.draw.draw_x1, x0);
        EXPECT_EQ(s.g.gfx.draw.draw_y2, 7);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(s.pixel(x0 + x, y), foreground(s.pc, 'H', y, x) ? 5 ^ 15 : 5) << x << "," << y;
    }
}

class Text : public testing::TestWithParam<Adapter> {};

TEST_P(Text, CellsOffTheScreenAreSkippedButStillAdvance) {
    Screen s(GetParam());
    // The window is opened to the full width, so that only the screen's edge decides which cells
    // are left out.
    s.g.gfx.draw.clip_left = 0;
    s.g.gfx.draw.clip_right = 319;
    s.g.gfx.draw.pen_colour = 3;
    s.g.gfx.draw.cursor_x = -16;
    s.g.gfx.draw.cursor_y = 100;
    draw_text(s.g, "IIIII");
    // Five characters from -16 end at -16 + 40 = 24. The first two lie wholly left of the screen
    // and the other three fill columns 0..23.
    EXPECT_EQ(s.g.gfx.draw.cursor_x, 24);
    const auto lit = s.marked(0);
    ASSERT_FALSE(lit.empty());
    for (auto [x, y] : lit) {
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 24);
    }
    // The cell at column 0 must show something, so no more than the two cells off the screen were
    // skipped.
    EXPECT_TRUE(std::any_of(lit.begin(), lit.end(), [](auto p) { return p.first < 8; }));
}

TEST_P(Text, CentredStringsCountUpToFortyBytes) {
    struct Case {
        std::string text;
        int16_t start;
    };
    // The start is 160 - 4 * length: 12 characters give 160 - 48 = 112. With 40 characters the
    // count is 39, so the start is 160 - 156 = 4.
    const Case cases[] = {
        {"MISSION OVER", 112},
        {"NO MORE ENEMY PLANES IN ARE", 52},  // 27 characters
        {"", 160},
        {std::string(40, 'A'), 4},  // no zero among the first 40 bytes counts as 39
        {std::string(39, 'A'), 4},
        {std::string(38, 'A'), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Screen s(GetParam());
        s.g.gfx.draw.cursor_y = 8;
        s.g.gfx.draw.cursor_x = 1;
        const int16_t width = static_cast<int16_t>(8 * c.text.size());
        draw_text_centred(s.g, c.text.c_str());
        // The limit on counting affects only the start. All 40 characters are still drawn, which
        // takes the cursor to 4 + 320 = 324.
        EXPECT_EQ(s.g.gfx.draw.cursor_x, c.start + width);
        EXPECT_EQ(s.g.gfx.draw.cursor_y, 8);
        if (c.text.empty()) {
            EXPECT_TRUE(s.marked(0).empty());
        }
    }
}

TEST_P(Text, BoundedTextStopsAtItsCapacity) {
    Screen s(GetParam());
    uint8_t record[32];
    std::fill(std::begin(record), std::end(record), 'X');  // a 24-byte name with no zero, then more bytes
    s.g.gfx.draw.cursor_y = 40;
    draw_text_centred_bounded(s.g, record, 24);
    // 24 characters start at 160 - 96 = 64.
    EXPECT_EQ(s.g.gfx.draw.cursor_x, 64 + 24 * 8);
    s.g.gfx.draw.cursor_x = 0;
    draw_text_bounded(s.g, record, 3);
    EXPECT_EQ(s.g.gfx.draw.cursor_x, 24);
    // A zero before the capacity ends the text early, leaving two characters, or 16 columns.
    record[2] = 0;
    s.g.gfx.draw.cursor_x = 0;
    draw_text_bounded(s.g, record, 24);
    EXPECT_EQ(s.g.gfx.draw.cursor_x, 16);
    draw_text_centred_bounded(s.g, record, 24);
    EXPECT_EQ(s.g.gfx.draw.cursor_x, 160 - 8 + 16);
}

TEST_P(Text, CodesWithoutGlyphsDrawAnEmptyCell) {
    Screen s(GetParam());
    // A background other than 0 makes the empty black cell visible.
    s.clear(2);
    s.g.gfx.draw.pen_colour = 3;
    s.g.gfx.draw.cursor_x = 160;
    s.g.gfx.draw.cursor_y = 100;
    draw_glyph(s.g, 0xC8);
    for (int y = 100; y < 108; ++y)
        for (int x = 160; x < 168; ++x) ASSERT_EQ(s.pixel(x, y), 0) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, Text, testing::Values(Adapter::kCga, Adapter::kEga), adapter_name);

}  // namespace
