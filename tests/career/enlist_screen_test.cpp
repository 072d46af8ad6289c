/*
 * Drives the enlistment screen with queued keys, from the choice of side through the typed name to
 * the record saved in PILOTS.LST. Every key has to be queued before enlist_screen is called, since
 * the call returns only when the screen is finished. The results are then read from the career
 * state, the file and the pixels. Two views of the screen matter here: pixel reads the back
 * buffer, where the boxes are drawn, and visible_pixel reads the page on show, where the name
 * prompt appears.
 */
#include "career/enlist_screen.h"

#include <algorithm>
#include <string>

#include "career/pilot_record_bytes.h"
#include "career/roster.h"
#include "pc/keyboard.h"
#include "platform/keyboard.h"
#include "screen_fixture.h"
#include "support/real_faults.h"

namespace {

// The side picture is an end mark alone, so the boxes and the tick stand on plain backdrop.
struct EnlistScreen : ScreenFixture {
    EnlistScreen() { write_file("SIDE.SCN", {0xAA}); }

    // The ROM glyph of `code` in the visible page's cell at (x, y): set bits lit, the rest black.
    bool visible_glyph(int x, int y, uint8_t code) const {
        // The BIOS font has eight bytes per character, one for each row, with bit 7 leftmost. 'A'
        // (65) starts at 0xFA6E + 520 = 0xFC76. The table covers codes 0 to 127.
        for (int row = 0; row < 8; ++row) {
            const uint8_t bits = pc.rom_read(0xF000, static_cast<uint16_t>(0xFA6E + code * 8 + row));
            for (int col = 0; col < 8; ++col)
                if ((pc.video.visible_pixel(x + col, y + row) != 0) != ((bits >> (7 - col) & 1) != 0))
                    return false;
        }
        return true;
    }
    // Modes up to 6 have at most four colours, so the brightest there is 3; the later modes have
    // 15.
    uint8_t tick_colour() const { return g.gfx.display.display_mode <= 6 ? 3 : 15; }
    // The 13 x 13 box around (x, 130): its outline in highlight_colour where the tick (rows 124..134 of
    // a box it is in) leaves it showing, and the backdrop just outside.
    void expect_box_outline(int x, bool with_tick) const {
        const uint8_t h = static_cast<uint8_t>(g.gfx.display.highlight_colour);
        // A tick may cover the top edge and the sides down to row 134, so with one only rows 135
        // and 136 of the sides and the bottom edge are compared.
        const int first_clear_row = with_tick ? 135 : 124;
        for (int i = -6; i <= 6; ++i) {
            EXPECT_EQ(pixel(x + i, 136), h) << x + i;
            if (!with_tick) {
                EXPECT_EQ(pixel(x + i, 124), h) << x + i;
            }
        }
        for (int row = first_clear_row; row <= 136; ++row) {
            EXPECT_EQ(pixel(x - 6, row), h) << row;
            EXPECT_EQ(pixel(x + 6, row), h) << row;
        }
        for (int row = 123; row <= 137; ++row) {
            EXPECT_EQ(pixel(x - 7, row), g.gfx.display.backdrop_colour) << row;
            EXPECT_EQ(pixel(x + 7, row), g.gfx.display.backdrop_colour) << row;
        }
    }
    // The search takes in the outline as well, so it can tell a ticked box from an empty one only
    // while highlight_colour differs from the tick's colour.
    bool tick_in_box(int x) const {
        for (int row = 124; row <= 136; ++row)
            for (int col = x - 6; col <= x + 6; ++col)
                if (pixel(col, row) == tick_colour()) return true;
        return false;
    }
};

// Each case starts from a fresh career with one pilot already enlisted, so the new one must land
// in slot 1 and leave the first in place.
TEST_F(EnlistScreen, TheNameIsWhatDosLineInputKept) {
    struct Case {
        const char* what;
        std::string typed;  // after Enter on the British box
        std::string name;
    };
    const Case cases[] = {
        {"a plain name", "BIGGLES\r", "BIGGLES"},
        {"more than 16 characters are refused", "ABCDEFGHIJKLMNOPQR\r", "ABCDEFGHIJKLMNOP"},
        {"Backspace takes back a character", "ABCD\b\bX\r", "ABX"},
        {"what was rubbed out past the end is not kept", "ABCD\b\b\b\bXY\r", "XY"},
        {"Backspace on an empty line does nothing", "\b\bZ\r", "Z"},
        {"Enter at once gives an empty name", "\r", ""},
        {"Esc rubs out the whole line and typing starts again",
         "ALBERT\x1b"
         "CECIL\r",
         "CECIL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.career = CareerState{};
        // Old '#' characters would show up behind a short name such as "Z" if the field were not
        // cleared past its end.
        g.career.enlist.name_input.fill('#');  // a previous enlistment's leftovers
        // The first byte of a DOS line-input buffer is its capacity, which the fill has just
        // overwritten.
        g.career.enlist.name_input[0] = kNameInputMax;
        g.career.roster[0] = pilot("FIRST", 1, 3, 30);
        g.career.pilot_count = 1;
        type_enter();
        // Backspace and Esc are queued with their scan codes; plain characters do with 0.
        for (const char ch : c.typed)
            host.type(static_cast<uint8_t>(ch), ch == '\b'     ? scan::kBackspace
                                                : ch == '\x1b' ? scan::kEsc
                                                               : uint8_t{0});

        // Esc within the name only clears the line, so even the case that types it must not return
        // as if the screen had been left.
        EXPECT_NE(enlist_screen(g), kEscKey);

        ASSERT_EQ(g.career.pilot_count, 2);
        EXPECT_EQ(g.career.current_pilot, 1);
        const PilotRecord& added = g.career.roster[1];
        PilotRecord expected = pilot(c.name.c_str(), nation::kBritish);
        EXPECT_EQ(added, expected) << "the name, then zeros to the end of the field; no medals";
        EXPECT_EQ(g.shell.player_nation, 0);
        const Bytes file = read_file("PILOTS.LST");
        ASSERT_EQ(file.size(), 64u);
        const PilotRecordBytes bytes = pilot_record_bytes(added);
        // Records are 32 bytes, so the second pilot's begins at offset 32 of the 64-byte file.
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.begin() + 32));
        // Characters refused after the sixteenth must still be taken from the queue.
        EXPECT_TRUE(host.pending_keys.empty());
    }
}

// Cells are 8 pixels, so row 22 and column 4 are (32, 176). The prompt has 11 characters, which
// puts the typed 'A' at x = 32 + 88 = 120.
TEST_F(EnlistScreen, PromptAndEchoGoStraightToTheScreenAtRow22Column4) {
    type_enter();
    host.type_text("AB\r");
    enlist_screen(g);
    const std::string prompt = "PILOT NAME:AB";
    for (size_t i = 0; i < prompt.size(); ++i)
        EXPECT_TRUE(visible_glyph(32 + 8 * static_cast<int>(i), 176, static_cast<uint8_t>(prompt[i]))) << i;
    // The back buffer is left black for the next screen.
    EXPECT_EQ(pixel(160, 100), 0);
    // The prompt's first cell is checked in the back buffer too: text drawn there instead of on
    // the visible page would be caught.
    EXPECT_EQ(pixel(32, 176), 0);
}

// Each set of moves is played twice, first ended with Esc to inspect the boxes and then with Enter
// to see which nation is recorded.
TEST_F(EnlistScreen, RightChoosesGermanyAndTheBoxesStayPut) {
    struct Case {
        const char* what;
        std::vector<uint8_t> moves;
        uint16_t marker_x;
    };
    const Case cases[] = {
        {"no move", {}, 132},
        {"Left in the British box does nothing", {scan::kLeft}, 132},
        {"Right", {scan::kRight}, 252},
        {"Right in the German box does nothing", {scan::kRight, scan::kRight}, 252},
        {"there and back", {scan::kRight, scan::kLeft}, 132},
        {"up and down are ignored", {scan::kUp, scan::kDown}, 132},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.career = CareerState{};
        // The previous case saved a roster; it has to go, or the check that Esc writes no file
        // would fail.
        std::filesystem::remove(dir / "PILOTS.LST");
        for (const uint8_t m : c.moves) host.type_extended(m);
        host.type(0x1B, scan::kEsc);
        EXPECT_EQ(enlist_screen(g), kEscKey);
        EXPECT_EQ(g.career.enlist.marker_x, c.marker_x);
        EXPECT_EQ(g.shell.marker_y, 130);
        // Esc changes nothing and saves nothing; the side choice stays on the screen.
        EXPECT_EQ(g.career.pilot_count, 0);
        EXPECT_EQ(g.career.roster[0], PilotRecord{});
        EXPECT_FALSE(std::filesystem::exists(dir / "PILOTS.LST"));
        const int other = c.marker_x == 132 ? 252 : 132;
        expect_box_outline(c.marker_x, true);
        expect_box_outline(other, false);
        EXPECT_TRUE(tick_in_box(c.marker_x));
        EXPECT_FALSE(tick_in_box(other)) << "a box the tick left is wiped";

        // The same moves confirmed with Enter must agree with the marker: 132 enlists a British
        // pilot, 252 a German one.
        for (const uint8_t m : c.moves) host.type_extended(m);
        type_enter();
        host.type_text("X\r");
        enlist_screen(g);
        EXPECT_EQ(g.career.roster[0].nation, c.marker_x == 252 ? nation::kGerman : nation::kBritish);
        EXPECT_EQ(g.shell.player_nation, g.career.roster[0].nation);
    }
}

TEST_F(EnlistScreen, AFullRosterIsRefusedWithANoticeAndSevenTakeAnEighth) {
    for (uint8_t i = 0; i < 7; ++i)
        g.career.roster[i] = pilot(std::string(1, static_cast<char>('A' + i)).c_str(), 0);
    g.career.pilot_count = 7;
    // Starts away from 7, so the move to the new pilot's slot is visible.
    g.career.current_pilot = 2;
    type_enter();
    host.type_text("H\r");
    enlist_screen(g);
    EXPECT_EQ(g.career.pilot_count, 8);
    EXPECT_EQ(g.career.current_pilot, 7);
    // Eight records of 32 bytes fill the file.
    EXPECT_EQ(read_file("PILOTS.LST").size(), 256u);

    // The full roster is copied and the file removed, so that any change or save made by the
    // refused enlistment would show.
    const CareerState before = g.career;
    std::filesystem::remove(dir / "PILOTS.LST");
    // No Enter for the boxes is queued: the refusal comes before the choice of side, and the
    // notice's key is what the screen returns.
    type_for_prompt('q', 0x10);
    EXPECT_EQ(enlist_screen(g), 'q');
    EXPECT_TRUE(shows_text(56, 88, "Too many pilots on roster."));
    EXPECT_EQ(g.career.roster, before.roster);
    EXPECT_EQ(g.career.pilot_count, 8);
    EXPECT_EQ(g.career.current_pilot, 7);
    EXPECT_FALSE(std::filesystem::exists(dir / "PILOTS.LST"));
}

// The first save fails and its prompt takes one key; the second fails too, and room appears while
// its prompt waits, so the third save holds.
TEST_F(EnlistScreen, TheSaveIsRepeatedBehindTheDiskPromptUntilItHolds) {
    type_enter();
    host.type_text("NEW\r");
    type_for_prompt('k', 0x25);
    type_for_prompt('k', 0x25);
    // The file size limit applies to a whole process, so a child takes it and the other tests keep
    // writing normally.
    EXPECT_CHILD_PASSED(real_faults::in_child([&] {
        real_faults::limit_file_size(0);  // a disk with no room
        host.when_keyboard_empty = [&](Pc&) {
            // One key left means the first prompt has been answered and the second is waiting.
            if (host.pending_keys.size() == 1) real_faults::lift_file_size_limit();  // one with room goes in
        };
        enlist_screen(g);
        EXPECT_TRUE(host.pending_keys.empty()) << "both prompts were answered";
        EXPECT_EQ(read_file("PILOTS.LST").size(), 32u);
        EXPECT_EQ(name_of(g.career.roster[0]), "NEW");
        ASSERT_EQ(host.troubles.size(), 2u) << "told once, and over once the save held";
        EXPECT_NE(host.troubles[0].find("PILOTS.LST cannot be saved: disk full"), std::string::npos);
        EXPECT_EQ(host.troubles[1], "");
    }));
}

TEST_F(EnlistScreen, AMissingSidePictureIsAskedForAgain) {
    std::filesystem::remove(dir / "SIDE.SCN");
    type_for_prompt('k', 0x25);
    host.type(0x1B, scan::kEsc);
    host.when_keyboard_empty = [&](Pc&) {
        // Two keys left, the prompt's and the Esc, means nothing has been read yet: the picture
        // arrives before the prompt is answered, and the retry finds it.
        if (host.pending_keys.size() == 2) write_file("SIDE.SCN", {0xAA});  // as the prompt's key comes
    };
    EXPECT_EQ(enlist_screen(g), kEscKey);
    EXPECT_TRUE(host.pending_keys.empty());
    // The boxes and the tick show that the screen was drawn after the retry, with the marker at
    // its British start.
    expect_box_outline(132, true);
    expect_box_outline(252, false);
}

}  // namespace
