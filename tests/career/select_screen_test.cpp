/*
 * Runs the pilot list from scripted keys and checks what it leaves behind: the back buffer, the
 * roster and current pilot, and PILOTS.LST. Keys are queued before select_screen is called, since
 * it returns only after one that leaves the screen. Esc returns without saving and Enter writes
 * the roster. Deletions change the roster in memory at once, so they outlast an Esc.
 */
#include "career/select_screen.h"

#include "career/pilot_record_bytes.h"
#include "career/roster.h"
#include "data/image_areas.h"
#include "pc/keyboard.h"
#include "platform/keyboard.h"
#include "screen_fixture.h"

namespace {

// Three pilots of mixed nations, with the last one current so that a test can see the list move
// the mark to the first. pilot_count has to agree with the filled records.
struct SelectScreen : ScreenFixture {
    SelectScreen() {
        g.career.roster[0] = pilot("ALBERT", nation::kBritish, 1, 10);
        g.career.roster[1] = pilot("BRUNO", nation::kGerman, 2, 20);
        g.career.roster[2] = pilot("CECIL", nation::kBritish, 3, 30);
        g.career.pilot_count = 3;
        g.career.current_pilot = 2;
    }
    // The highest colour of each display: 3 of CGA's four, 15 of EGA's sixteen.
    uint8_t tick_colour() const { return g.gfx.display.display_mode <= 6 ? 3 : 15; }
    // The tick inside the frame of list row i (frame 256..278, rows 44 + 16i .. 56 + 16i).
    bool tick_on_row(int i) const {
        // Stays one pixel inside the frame on all sides, so the frame's own lines cannot count as
        // a tick.
        for (int row = 45 + 16 * i; row <= 55 + 16 * i; ++row)
            for (int x = 257; x < 278; ++x)
                if (pixel(x, row) == tick_colour()) return true;
        return false;
    }
    bool frame_on_row(int i) const {
        // One pixel on each upright side stands for the whole frame; for row 1 these are (256, 64)
        // and (278, 64).
        return pixel(256, 48 + 16 * i) == text_colour() && pixel(278, 48 + 16 * i) == text_colour();
    }
};

TEST_F(SelectScreen, ListsNamesFramesAndBadgesWithTheTickOnTheFirst) {
    host.type(0x1B, scan::kEsc);
    EXPECT_EQ(select_screen(g), kEscKey);
    EXPECT_TRUE(shows_text(120, 16, "SELECT PILOT"));
    EXPECT_TRUE(shows_text(56, 32, "Name            Nation"));
    EXPECT_TRUE(shows_text(40, 48, "ALBERT"));
    EXPECT_TRUE(shows_text(40, 64, "BRUNO"));
    EXPECT_TRUE(shows_text(40, 80, "CECIL"));
    EXPECT_TRUE(shows_picture(data_area_pictures.roundel_badge, 208, 50));
    EXPECT_TRUE(shows_picture(data_area_pictures.cross_badge, 208, 66));
    EXPECT_TRUE(shows_picture(data_area_pictures.roundel_badge, 208, 82));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame_on_row(i)) << i;
    // Row 3 has no pilot, so it must have no frame either.
    EXPECT_FALSE(frame_on_row(3));
    EXPECT_TRUE(tick_on_row(0));
    EXPECT_EQ(g.career.current_pilot, 0) << "the list starts on the first pilot, whoever was current";
    EXPECT_EQ(g.shell.marker_y, 50);
    EXPECT_FALSE(std::filesystem::exists(dir / "PILOTS.LST"));
}

TEST_F(SelectScreen, TheTickStopsAtBothEndsAndEscKeepsTheMarkedPilot) {
    struct Case {
        std::vector<uint8_t> moves;
        uint16_t current;
    };
    const Case cases[] = {
        {{scan::kUp}, 0},
        {{scan::kDown}, 1},
        {{scan::kDown, scan::kDown, scan::kDown}, 2},
        {{scan::kDown, scan::kDown, scan::kUp}, 1},
    };
    // The cases run on one game without a reset, relying on each call to start again from the
    // first pilot.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        for (const uint8_t m : c.moves) host.type_extended(m);
        host.type(0x1B, scan::kEsc);
        EXPECT_EQ(select_screen(g), kEscKey);
        EXPECT_EQ(g.career.current_pilot, c.current);
        // Rows are 16 pixels apart from 50, so the third pilot's marker is at 82.
        EXPECT_EQ(g.shell.marker_y, 50 + 16 * c.current);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(tick_on_row(i), i == c.current) << i;
            EXPECT_TRUE(frame_on_row(i)) << i;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "PILOTS.LST"));
}

TEST_F(SelectScreen, DelRemovesTheMarkedPilotAndRedrawsTheList) {
    // The last pilot: the list closes up and the tick goes back to the first.
    host.type_extended(scan::kDown);
    host.type_extended(scan::kDown);
    host.type_extended(scan::kDel);
    host.type(0x1B, scan::kEsc);
    EXPECT_EQ(select_screen(g), kEscKey);
    ASSERT_EQ(g.career.pilot_count, 2);
    EXPECT_EQ(name_of(g.career.roster[1]), "BRUNO");
    // The slot freed at the end must be wiped, not left holding a second copy of a pilot.
    EXPECT_EQ(g.career.roster[2], PilotRecord{});
    EXPECT_EQ(g.career.current_pilot, 0);
    EXPECT_TRUE(tick_on_row(0));
    EXPECT_FALSE(frame_on_row(2));
    // CECIL's name began in this cell, so the redraw has to erase the old row.
    EXPECT_TRUE(blank_cell(40, 80));
    EXPECT_FALSE(std::filesystem::exists(dir / "PILOTS.LST")) << "Esc saves nothing";

    // The current one in the middle; fire then saves the roster with the deletion.
    host.type_extended(scan::kDown);
    // CECIL is already gone from memory, so one Down marks BRUNO, the second of the two left.
    host.type_extended(scan::kDel);
    type_enter();
    EXPECT_EQ(select_screen(g), '\r');
    ASSERT_EQ(g.career.pilot_count, 1);
    EXPECT_EQ(g.career.current_pilot, 0);
    const PilotRecordBytes left = pilot_record_bytes(g.career.roster[0]);
    // The file is exactly one record long: only enlisted pilots are written, not the empty slots.
    EXPECT_EQ(read_file("PILOTS.LST"), Bytes(left.begin(), left.end()));
    EXPECT_EQ(name_of(g.career.roster[0]), "ALBERT");
    EXPECT_EQ(pixel(160, 100), 0) << "the screen is left black";
}

TEST_F(SelectScreen, DeletingTheOnlyPilotOpensTheEnlistScreen) {
    // A picture file holding just its end mark, which loads as a picture with nothing to draw.
    write_file("SIDE.SCN", {0xAA});
    g.career.pilot_count = 1;
    g.career.roster[1] = g.career.roster[2] = PilotRecord{};
    host.type_extended(scan::kDel);
    host.type(0x1B, scan::kEsc);  // leaves the side choice
    EXPECT_EQ(select_screen(g), kEscKey);
    EXPECT_EQ(g.career.pilot_count, 0);
    EXPECT_EQ(g.career.current_pilot, 0);
    EXPECT_EQ(g.career.roster[0], PilotRecord{});
    EXPECT_EQ(g.career.enlist.marker_x, 132);
    // Del went to the list and Esc to the side choice, so the list did not wait for another key
    // after the enlist screen closed.
    EXPECT_TRUE(host.pending_keys.empty());
}

TEST_F(SelectScreen, ANameWithoutItsZeroStopsAtTheEndOfItsField) {
    PilotRecord& damaged = g.career.roster[0];
    damaged.name.fill('W');
    // The nation must be nonzero here: a zero byte would end the text by itself and hide a read
    // past the name.
    damaged.nation = 1;  // the bytes after the name: a smiley, then the kills and score as characters
    damaged.kills = 'K';
    host.type(0x1B, scan::kEsc);
    select_screen(g);
    EXPECT_TRUE(shows_text(40, 48, std::string(20, 'W')));  // the badge covers the last four
    // The name's 24 characters end at x 232; the nation and kills bytes would appear in this cell
    // and the next if drawing ran on.
    EXPECT_TRUE(blank_cell(40 + 24 * 8, 48));
    EXPECT_TRUE(blank_cell(40 + 25 * 8, 48));
}

}  // namespace
