/*
 * Draws span pictures from byte arrays around an anchor at the cursor, plain and mirrored, and
 * reads the back buffer to see which pixels were set. The pictures start with two header bytes,
 * the first being the number of rows from the anchor up to the start row, followed by three-byte
 * spans and the end mark 0xAA. Later tests cover bank positions that name no picture and the
 * layout of the banks themselves. Tests that use marked(0) see only ink that differs from colour
 * 0.
 */
#include "gfx/span_image.h"

#include <algorithm>

#include "data/image_areas.h"
#include "screen_fixture.h"

namespace {

// Control bytes: bit 7 starts a row, bits 6-4 the CGA colour, bits 3-0 the EGA colour.
constexpr uint8_t kNewRowWhite = 0x80 | 0x30 | 0x0F;

// A 13 by 11 tick: 7 rows above the anchor, every row starting with a span.
std::vector<uint8_t> tick_mark() {
    // The start row is 7 above the anchor, but the first span has the new-row bit and steps down
    // before drawing. With the anchor on row 52 the tick therefore begins on row 52 - 7 + 1 = 46.
    std::vector<uint8_t> bytes = {7, 6};
    // First and last column of each row, as signed offsets from the anchor. The widest reach is -6
    // to 6, which makes 13 columns.
    const int8_t rows[11][2] = {{5, 6},  {4, 6},  {3, 5},  {2, 4},   {-6, -5}, {-6, 3},
                                {-5, 2}, {-4, 1}, {-3, 0}, {-2, -1}, {-1, -1}};
    for (const auto& r : rows) {
        bytes.push_back(kNewRowWhite);
        // Negative offsets go in as two's complement, so -6 becomes 0xFA.
        bytes.push_back(static_cast<uint8_t>(r[0]));
        bytes.push_back(static_cast<uint8_t>(r[1]));
    }
    bytes.push_back(0xAA);
    return bytes;
}

// The starting values lie outside the screen on the far side, so the first pixel replaces them
// all. With no pixel found they remain, and left 999 with right -1 means an empty picture.
struct Extent {
    int left = 999, right = -1, top = 999, bottom = -1;
};
Extent extent_of(const Screen& s) {
    Extent e;
    for (auto [x, y] : s.marked(0)) {
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.top = std::min(e.top, y);
        e.bottom = std::max(e.bottom, y);
    }
    return e;
}

class SpanImages : public testing::TestWithParam<Adapter> {};

TEST_P(SpanImages, TickMarkCoversItsThirteenByElevenCells) {
    Screen s(GetParam());
    s.g.gfx.draw.cursor_x = 238;
    s.g.gfx.draw.cursor_y = 52;
    const auto tick = tick_mark();
    draw_span_image_bytes(s.g, tick);
    const Extent e = extent_of(s);
    // Anchor 238 with offsets -6 and 6 gives columns 232 and 244; eleven rows from 46 on end at
    // 56.
    EXPECT_EQ(e.left, 232);
    EXPECT_EQ(e.right, 244);
    EXPECT_EQ(e.top, 46);
    EXPECT_EQ(e.bottom, 56);
    EXPECT_EQ(s.pixel(244, 46), s.cga() ? 3 : 15);
    // The top row holds only offsets 5 and 6. Column 232 is first reached four rows lower, so this
    // corner of the box stays blank.
    EXPECT_EQ(s.pixel(232, 46), 0);
    // The last span's registers stay behind: row, colour, clipped ends.
    EXPECT_EQ(s.g.gfx.draw.cursor_x, 238);
    EXPECT_EQ(s.g.gfx.draw.cursor_y, 56);
    EXPECT_EQ(s.g.gfx.draw.pen_colour, s.cga() ? 3 : 15);
    // The last row is the single offset -1, and 238 - 1 = 237 for both ends.
    EXPECT_EQ(s.g.gfx.draw.draw_x1, 237);
    EXPECT_EQ(s.g.gfx.draw.draw_x2, 237);
    if (!s.cga()) s.expect_controller_at_rest();
}

TEST_P(SpanImages, SpansAreClippedToTheColumnAndMirroredAboutTheAnchor) {
    struct Case {
        bool mirrored;
        int16_t anchor_x;
        int8_t first, last;
        int drawn_left, drawn_right;  // -1: nothing
    };
    // Plain spans add the offsets to the anchor, mirrored ones subtract them, which also swaps the
    // ends: anchor 20 with -10..3 becomes 20 - 3 = 17 to 20 + 10 = 30. Unmirrored, the same span
    // runs 10..23 and is cut to 16..23.
    const Case cases[] = {
        {false, 100, -6, -5, 94, 95}, {true, 100, -6, -5, 105, 106},
        {true, 100, 2, 9, 91, 98},    {false, 20, -10, 3, 16, 23},    // cut at clip_left
        {true, 20, -10, 3, 17, 30},   {false, 300, 0, 20, 300, 304},  // cut at clip_right
        {false, 17, -3, -1, -1, -1},                                  // would end on clip_left itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.mirrored ? "mirrored " : "") << c.anchor_x << " "
                                        << int{c.first} << ".." << int{c.last});
        Screen s(GetParam());
        // This also sets the clip window to 16..304, on which the expected columns depend.
        s.clear(0);
        s.g.gfx.draw.cursor_x = c.anchor_x;
        s.g.gfx.draw.cursor_y = 60;
        // One row up from the header and one down from the new-row bit cancel out, so the span
        // lies on the anchor's own row 60.
        const std::vector<uint8_t> picture = {
            1, 0, kNewRowWhite, static_cast<uint8_t>(c.first), static_cast<uint8_t>(c.last), 0xAA};
        if (c.mirrored) {
            draw_span_image_bytes_mirrored(s.g, picture);
        } else {
            draw_span_image_bytes(s.g, picture);
        }
        const Extent e = extent_of(s);
        // 999 is the untouched left value of an Extent in which nothing was found.
        EXPECT_EQ(e.left, c.drawn_left == -1 ? 999 : c.drawn_left);
        EXPECT_EQ(e.right, c.drawn_right);
        if (c.drawn_left != -1) {
            EXPECT_EQ(e.top, 60);
        }
    }
}

TEST_P(SpanImages, RowsFollowTheNewRowBitAndColoursTheAdapter) {
    Screen s(GetParam());
    s.g.gfx.draw.cursor_x = 160;
    s.g.gfx.draw.cursor_y = 100;
    // 2 rows above the anchor; the first span has no new-row bit, so it lies on row 98.
    const std::vector<uint8_t> picture = {2,           0,           0x26, 0, 3,  // CGA 2, EGA 6 on row 98
                                          0x11,        5,           6,           // same row, CGA 1, EGA 1
                                          0x80 | 0x3C, 0xFE,        0xFF,        // row 99: CGA 3, EGA 12
                                          0xAA,        0x80 | 0x3C, 0,    0};    // nothing after the end mark
    draw_span_image_bytes(s.g, picture);
    // In reading order. Column 164 stays blank between the two spans of row 98, and 0xFE, 0xFF are
    // offsets -2 and -1, giving 158 and 159.
    EXPECT_EQ(s.marked(0),
              (std::vector<std::pair<int, int>>{
                  {160, 98}, {161, 98}, {162, 98}, {163, 98}, {165, 98}, {166, 98}, {158, 99}, {159, 99}}));
    EXPECT_EQ(s.pixel(160, 98), s.cga() ? 2 : 6);
    EXPECT_EQ(s.pixel(165, 98), 1);
    EXPECT_EQ(s.pixel(158, 99), s.cga() ? 3 : 12);
    // Had the record behind the end mark been read, its new-row bit would have moved the cursor to
    // row 100.
    EXPECT_EQ(s.g.gfx.draw.cursor_y, 99);
}

TEST_P(SpanImages, BrownAsRedChangesOnlyEgaBrown) {
    Screen s(GetParam());
    s.g.gfx.brown_as_red = 1;
    s.g.gfx.draw.cursor_x = 100;
    s.g.gfx.draw.cursor_y = 100;
    const std::vector<uint8_t> picture = {0,    0, 0x86, 0, 0,  // EGA brown, CGA 0
                                          0x66, 1, 1,           // EGA brown, CGA dither 6
                                          0x22, 2, 2,           // EGA green, CGA 2
                                          0xAA};
    draw_span_image_bytes(s.g, picture);
    if (s.cga()) {
        EXPECT_EQ(s.pixel(100, 101), 0);
        EXPECT_EQ(s.pixel(101, 101), 2);  // pattern 6 on an odd row: 3 2 3 2
        EXPECT_EQ(s.pixel(102, 101), 2);
    } else {
        // With the flag set, EGA colour 6 is drawn as 4 while green stays 2.
        EXPECT_EQ(s.pixel(100, 101), 4);
        EXPECT_EQ(s.pixel(101, 101), 4);
        EXPECT_EQ(s.pixel(102, 101), 2);
        // The same bytes with the flag off keep colour 6. The new anchor row puts them on row 111,
        // clear of the first drawing.
        s.g.gfx.brown_as_red = 0;
        s.g.gfx.draw.cursor_y = 110;
        draw_span_image_bytes(s.g, picture);
        EXPECT_EQ(s.pixel(100, 111), 6);
    }
}

TEST_P(SpanImages, APictureWithoutItsEndMarkStopsWithItsBytes) {
    Screen s(GetParam());
    s.g.gfx.draw.cursor_x = 50;
    s.g.gfx.draw.cursor_y = 50;
    const std::vector<uint8_t> picture = {0,    0, 0xBF, 0,    1,
                                          0xBF, 0, 1,    0xBF, 0};  // the last record is cut short
    draw_span_image_bytes(s.g, picture);
    // The two whole records fill rows 51 and 52. The third has lost its last column, so row 53
    // gets nothing.
    EXPECT_EQ(s.marked(0), (std::vector<std::pair<int, int>>{{50, 51}, {51, 51}, {50, 52}, {51, 52}}));
}

TEST_P(SpanImages, PositionsOutsideTheirAreaDrawNothing) {
    Screen s(GetParam());
    s.g.gfx.draw.image_bank = image_area::kDataArea;
    s.g.gfx.draw.cursor_x = 100;
    s.g.gfx.draw.cursor_y = 100;
    // The area's size is the first position past its end, the smallest one that must be refused.
    const ImageArea area = image_area_bytes(image_area::kDataArea);
    draw_span_image(s.g, static_cast<uint16_t>(area.size));
    s.g.gfx.draw.image_bank = 0xFFF0;  // names no area
    draw_span_image_mirrored(s.g, 0);
    EXPECT_TRUE(s.marked(0).empty());
    // A refused picture does not move the cursor either, so no header was applied.
    EXPECT_EQ(s.g.gfx.draw.cursor_y, 100);
    EXPECT_EQ(bank_picture(s.g, 0xFFF0, 0), 0xFFFF);
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, SpanImages, testing::Values(Adapter::kCga, Adapter::kEga),
                         adapter_name);

// The banks of the image-bank table: each starts with its offset table, picture 0 right after it.
TEST(ImageBanks, EachTableEntryNamesABankWithItsPictureCount) {
    // Pictures per table entry; 0 stands for an entry that holds kNone instead of a bank.
    const int pictures[19] = {37, 37, 37, 37, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    FakeHost host;
    Pc pc(host);
    Game g(pc);
    for (int entry = 0; entry < 19; ++entry) {
        SCOPED_TRACE(entry);
        const uint16_t bank = image_bank_table[entry];
        if (pictures[entry] == 0) {
            EXPECT_EQ(bank, image_area::kNone);
            continue;
        }
        // The offset table takes two bytes a picture, so picture 0 begins at 2 * 37 = 74 in the
        // large banks and at 2 in those with a single picture.
        EXPECT_EQ(bank_picture(g, bank, 0), 2 * pictures[entry]);
        const ImageArea area = image_area_bytes(bank);
        for (int k = 0; k < pictures[entry]; ++k)
            EXPECT_LT(bank_picture(g, bank, static_cast<uint16_t>(k)), area.size);
    }
}

}  // namespace
