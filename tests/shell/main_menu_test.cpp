/*
 * Drives the main menu with queued keys and checks the presented frames, the marker position and
 * the shell state it leaves. The menu presents one frame for itself, one for the tick mark and one
 * per marker move, so frame counts and indexes tell which step was reached. The expected tick is
 * not written out as pixels but drawn by a second game on its own PC, then compared box by box.
 * Each run needs a key sequence that ends the menu, by N or Y at the exit question.
 */
#include "shell/main_menu.h"

#include <cstring>

#include "career/roster.h"
#include "data/image_areas.h"
#include "gfx/display.h"
#include "gfx/rect.h"
#include "gfx/span_image.h"
#include "pc/keyboard.h"
#include "shell_fixture.h"

namespace {

// Top rows of the five item texts, 16 apart. The tick's anchor, which marker_y holds, is 4 lower:
// 48 + 4 = 52 for the first item and 112 + 4 = 116 for the last.
constexpr int kItemTextY[] = {48, 64, 80, 96, 112};

struct MainMenuTest : ShellFixture, ::testing::WithParamInterface<uint8_t> {
    void SetUp() override {
        init_display(g, GetParam());
        PilotRecord& pilot = g.career.roster[0];
        // Seven characters without a closing zero, so where the drawn name ends depends on the
        // bytes that follow in the fresh record.
        std::memcpy(pilot.name.data(), "BIGGLES", 7);
        pilot.nation = nation::kGerman;
        g.career.pilot_count = 1;
    }

    // The item box with the tick mark in it as a fresh game draws them, the frame from (230, y - 6) to
    // (245, y + 6) and the tick's anchor at (238, y).
    std::vector<uint8_t> reference_marker(int y) {
        // A separate host keeps these frames out of the counts that the tests make on their own
        // host.
        ShellHost other_host;
        Pc other_pc{other_host};
        Game other{other_pc};
        init_display(other, GetParam());
        DrawState& d = other.gfx.draw;
        // draw_span_image takes its colour, picture bank and position from the draw state, so all
        // of them are set before the call.
        d.pen_colour = other.gfx.display.text_colour;
        d.image_bank = image_area::kDataArea;
        d.cursor_x = 238;
        d.cursor_y = static_cast<int16_t>(y);
        draw_span_image(other, data_area_pictures.tick_mark);
        present_frame(other);
        // Guards the comparison: if the picture drew nothing, a menu without a tick would match
        // the reference.
        EXPECT_NE(other_host.frames.back(), Frame(320 * 200, 0)) << "the tick mark draws something";
        // Set again so that the frame does not depend on the pen left by the calls above.
        d.pen_colour = other.gfx.display.text_colour;
        d.draw_x1 = 230;
        d.draw_y1 = static_cast<int16_t>(y - 6);
        d.draw_x2 = 245;
        d.draw_y2 = static_cast<int16_t>(y + 6);
        frame_rect(other);
        present_frame(other);
        return marker_box(other_host.frames.back(), y);
    }
    // Copies the box row by row, 13 rows of 16 pixels with both edges included, so two boxes are
    // equal only if all 208 pixels agree.
    static std::vector<uint8_t> marker_box(const Frame& frame, int y) {
        std::vector<uint8_t> box;
        for (int row = y - 6; row <= y + 6; ++row)
            for (int x = 230; x <= 245; ++x) box.push_back(frame_pixel(frame, x, row));
        return box;
    }
    // The empty item frame of the row whose tick anchor is y: its outline and nothing inside.
    void expect_empty_item_frame(const Frame& frame, int y) const {
        const uint8_t T = text_colour();
        for (int row = y - 6; row <= y + 6; ++row) {
            EXPECT_EQ(frame_pixel(frame, 230, row), T) << row;
            EXPECT_EQ(frame_pixel(frame, 245, row), T) << row;
            // The side columns are checked above, so this covers 231 to 244: text colour on the
            // top and bottom rows, black between them.
            for (int x = 231; x < 245; ++x) {
                const bool edge = row == y - 6 || row == y + 6;
                ASSERT_EQ(frame_pixel(frame, x, row), edge ? T : 0) << x << "," << row;
            }
        }
    }
    bool ink_in_cell(const Frame& frame, int x, int y) const {
        for (int row = y; row < y + 8; ++row)
            for (int col = x; col < x + 8; ++col)
                if (frame_pixel(frame, col, row) == text_colour()) return true;
        return false;
    }
};

TEST_P(MainMenuTest, DrawsWindowsItemsFramesTickAndPilot) {
    draw_main_menu(g);
    ASSERT_EQ(host.frames.size(), 2u);  // the menu, then the tick mark on the first item
    const Frame& menu = host.frames.back();
    const uint8_t T = text_colour(), P = panel_colour();
    EXPECT_EQ(g.shell.marker_y, 52);

    EXPECT_EQ(frame_pixel(menu, 0, 0), T);  // the text colour all around the windows
    EXPECT_EQ(frame_pixel(menu, 319, 199), T);
    EXPECT_EQ(frame_pixel(menu, 64, 20), P);  // menu window (64, 20)-(256, 136)
    EXPECT_EQ(frame_pixel(menu, 68, 24), T);
    EXPECT_EQ(frame_pixel(menu, 252, 132), T);
    EXPECT_EQ(frame_pixel(menu, 72, 28), 0);
    EXPECT_EQ(frame_pixel(menu, 260, 138), 0);  // its shadow
    EXPECT_EQ(frame_pixel(menu, 265, 138), T);
    EXPECT_EQ(frame_pixel(menu, 52, 168), T);  // pilot window (48, 164)-(272, 192)
    EXPECT_EQ(frame_pixel(menu, 48, 164), P);
    EXPECT_EQ(frame_pixel(menu, 270, 195), 0);

    EXPECT_TRUE(ink_in_cell(menu, 120, 32));  // "MAIN MENU"
    for (int y : kItemTextY) {
        EXPECT_TRUE(ink_in_cell(menu, 80, y)) << y;
        EXPECT_FALSE(ink_in_cell(menu, 72, y)) << y;
    }
    // Starts at 1 because the first item holds the tick; adding 4 turns a text row into its
    // anchor.
    for (int i = 1; i < 5; ++i) expect_empty_item_frame(menu, kItemTextY[i] + 4);
    EXPECT_TRUE(ink_in_cell(menu, 64, 176));   // "PILOT:"
    EXPECT_TRUE(ink_in_cell(menu, 120, 176));  // "BIGGLES" ...
    EXPECT_TRUE(ink_in_cell(menu, 168, 176));
    // Seven characters from x 120 end at 120 + 7 * 8 = 176, so this is the first cell past the
    // name.
    EXPECT_FALSE(ink_in_cell(menu, 176, 176));  // ... and no more

    EXPECT_EQ(marker_box(menu, 52), reference_marker(52));
}

TEST_P(MainMenuTest, NameWithoutItsZeroIsDrawnOnlyToItsFieldEnd) {
    PilotRecord& pilot = g.career.roster[0];
    pilot.name.fill('W');
    pilot.nation = 1;  // code 1 has a glyph: a read past the name would show it
    pilot.kills = 'K';
    draw_main_menu(g);
    const Frame& menu = host.frames.back();
    // The 24th and last character of the field starts at 120 + 23 * 8 = 304. One more would land
    // at 312, the cell checked next.
    EXPECT_TRUE(ink_in_cell(menu, 120 + 23 * 8, 176));
    for (int y = 176; y < 184; ++y)
        for (int x = 312; x < 320; ++x) ASSERT_EQ(frame_pixel(menu, x, y), text_colour()) << x << "," << y;
}

TEST_P(MainMenuTest, MarkerMovesOneItemPerKeyAndStopsAtTheEnds) {
    struct Case {
        std::vector<uint8_t> scans;
        uint16_t marker;
        size_t moves;
    };
    // Moves counts the steps that change the marker, not the keys. Six Downs give only four, since
    // the marker stops at 52 + 4 * 16 = 116. In the last case Down and Up make two, and the second
    // Up and the other keys make none.
    const Case cases[] = {
        {{scan::kUp}, 52, 0},
        {{scan::kDown, scan::kDown}, 84, 2},
        {{scan::kDown, scan::kDown, scan::kDown, scan::kDown, scan::kDown, scan::kDown}, 116, 4},
        {{scan::kDown, scan::kUp, scan::kUp, scan::kLeft, scan::kRight, scan::kHome}, 52, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        host.frames.clear();
        for (uint8_t s : c.scans) host.type_extended(s);
        host.type(0x1B, scan::kEsc);
        host.type_text("n");
        // Each call starts the marker at the first item again: the last case expects 52 after two
        // moves, although the case before it ended at 116.
        main_menu_once(g);  // Esc, and N comes back here
        EXPECT_TRUE(host.pending_keys.empty());
        EXPECT_EQ(g.shell.marker_y, c.marker);
        // For two moves this is 2 + 2 + 1 = 5 frames. A key that moves nothing must not present a
        // frame.
        ASSERT_EQ(host.frames.size(), 2 + c.moves + 1);  // menu, first tick, moves, exit question
        // The frame before the exit question, whose box would hide the upper items. With no moves
        // it is the one with the first tick.
        const Frame& last_move = host.frames[host.frames.size() - 2];
        for (int y = 52; y <= 116; y += 16) {
            // The items the marker has left must be empty again, so a tick that was not erased
            // fails here.
            if (y != c.marker) expect_empty_item_frame(last_move, y);
        }
        const auto marker = reference_marker(c.marker);
        if (!marker.empty()) {
            EXPECT_EQ(marker_box(last_move, c.marker), marker);
        }
    }
}

TEST_P(MainMenuTest, ChosenItemClearsTheScreenSetsTheNationAndEscOnItsScreenAsksToExit) {
    // Both are planted nonzero to show that the menu resets them.
    g.shell.mission_result = 2;
    g.shell.in_mission = 1;
    for (int i = 0; i < 4; ++i) host.type_extended(scan::kDown);
    host.type(0x0D, scan::kEnter);  // VIEW HIGH SCORES
    host.type(0x1B, scan::kEsc);    // leaves its screen with Esc
    // The exit question skips x and accepts the capital Y.
    host.type_text("xY");
    EXPECT_THROW(main_menu_once(g), ProgramExit);
    EXPECT_EQ(g.shell.in_mission, 0);
    EXPECT_EQ(g.shell.mission_result, 0);
    // Taken from the nation of the pilot that SetUp put in the roster.
    EXPECT_EQ(g.shell.player_nation, nation::kGerman);
    EXPECT_EQ(g.shell.marker_y, 116);
    EXPECT_EQ(pc.video.mode, 2);  // back in text mode
    // Menu, tick, four moves, the black screen, the item's screen, the exit question over it.
    ASSERT_GE(host.frames.size(), 9u);
    // Frames 0 and 1 are the menu and tick and 2 to 5 the four moves, so the cleared screen is
    // number 6.
    EXPECT_EQ(host.frames[6], Frame(320 * 200, 0));
    EXPECT_NE(host.frames[7], Frame(320 * 200, 0));
    // Found from the end because the item's screen may present more than one frame.
    const Frame& question = host.frames.back();
    EXPECT_EQ(frame_pixel(question, 20, 40), text_colour());
    EXPECT_EQ(frame_pixel(question, 292, 80), text_colour());
    EXPECT_TRUE(ink_in_cell(question, 24, 56));
}

INSTANTIATE_TEST_SUITE_P(Adapters, MainMenuTest, ::testing::Values(uint8_t{1}, uint8_t{2}),
                         [](const auto& param_info) { return param_info.param == 1 ? "Cga" : "Ega"; });

}  // namespace
