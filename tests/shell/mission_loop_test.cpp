// The mission's frames in their order: the questions, the endings and the MISSION OVER banner.
#include "shell/mission_loop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "career/mission_setup.h"
#include "career/roster.h"
#include "gfx/display.h"
#include "pc/keyboard.h"
#include "pc/rom_font.h"
#include "shell/shell_fixture.h"
#include "shell/start_mission.h"

namespace {

struct MissionLoopTest : ShellFixture {
    MissionLoopTest() {
        init_display(g, 2);
        PilotRecord first = pilot("ALBERT", 5);
        g.career.roster[0] = first;
        g.career.roster[1] = pilot("BASIL", 9);
        g.career.pilot_count = 2;
        g.career.current_pilot = 0;
    }
    static PilotRecord pilot(const char* name, uint8_t kills) {
        PilotRecord r;
        for (size_t i = 0; name[i]; ++i) r.name[i] = static_cast<uint8_t>(name[i]);
        r.kills = kills;
        return r;
    }
    // Mission 0 placed as the mission screen would, ready for its first frame.
    void place_patrol() {
        g.career.mission.mission_number = 0;
        mission_setup(g);
        g.gfx.draw.pen_colour = 0;
        clear_screen(g);
    }
    void filler(int n = 1) {
        for (int i = 0; i < n; ++i) host.type('Q', 0x10);  // no command
    }
    // The character's cell at (x, y) holds exactly its glyph in text_colour on black.
    bool cell_shows(char c, int x, int y) const {
        const auto& font = rom_font();
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                const bool ink = font[static_cast<size_t>(c) * 8 + row] >> (7 - col) & 1;
                if (pixel(x + col, y + row) != (ink ? text_colour() : 0)) return false;
            }
        return true;
    }
    bool banner_drawn() const { return cell_shows('M', 112, 8) && cell_shows('N', 48, 16); }
};

TEST_F(MissionLoopTest, QuitAnsweredYesBooksAndSavesNothing) {
    host.type(0x0D, 0x1C);     // the first mission on the list
    host.type_extended(0x44);  // F10 in the first frame
    filler();                  // the second frame's key, read before the question
    host.type('y', 0x15);
    start_mission(g);
    EXPECT_EQ(host.mission_frames, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "PILOTS.LST"));
    EXPECT_EQ(g.career.pilot_count, 2);
    EXPECT_EQ(g.career.roster[0], pilot("ALBERT", 5));
    EXPECT_EQ(g.platform.engine_sound_on, 0);
    EXPECT_EQ(g.world.combat.pilot_kills, 5);  // taken from the record at take-off
}

// What the last mission left behind does not carry into the next one: its quit, countdown and counters.
TEST_F(MissionLoopTest, EveryMissionStartsWithItsCountersCleared) {
    CombatState& c = g.world.combat;
    MissionState& m = g.career.mission;
    c.pilot_kills = 40;
    c.mission_kills = 2;
    c.friendly_lost = 1;
    c.friendly_hits = 3;
    c.balloons_destroyed = 1;
    m.mission_over = 1;
    m.mission_over_timer = 20;
    m.mission_success = 1;
    g.platform.quit_requested = 1;
    g.shell.in_mission = 0;
    host.type(0x0D, 0x1C);
    host.type_extended(0x44);  // F10 in the first frame, asked in the second
    filler();
    host.type('y', 0x15);
    start_mission(g);
    EXPECT_EQ(host.mission_frames, 1);
    EXPECT_EQ(g.shell.frame_count, 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "PILOTS.LST"));
    EXPECT_EQ(c.pilot_kills, 5);
    EXPECT_EQ(c.mission_kills, 0);
    EXPECT_EQ(c.friendly_lost, 0);
    EXPECT_EQ(c.friendly_hits, 0);
    EXPECT_EQ(c.balloons_destroyed, 0);
    EXPECT_EQ(m.mission_over, 0);
    EXPECT_EQ(m.mission_over_timer, 0);
    EXPECT_EQ(m.mission_success, 0);
    EXPECT_EQ(g.shell.in_mission, 1);
}

TEST_F(MissionLoopTest, ExitQuestionAnsweredNoFliesOnAndYesLeaves) {
    host.type(0x0D, 0x1C);
    host.type(0x1B, 0x01);  // Esc in the first frame...
    host.type('n', 0x31);   // ...answered N: the frame goes on
    host.type(0x1B, 0x01);  // Esc in the second frame
    host.type('Y', 0x15);
    EXPECT_THROW(start_mission(g), ProgramExit);
    EXPECT_EQ(host.mission_frames, 1);
    EXPECT_EQ(g.shell.frame_count, 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "PILOTS.LST"));
}

TEST_F(MissionLoopTest, DeclinedQuitLeavesTheDroneOffUntilTheGunsFire) {
    host.close_when_out_of_keys = false;
    place_patrol();
    g.platform.engine_sound_on = 1;
    host.type_extended(0x44);
    ASSERT_EQ(run_frame(g), FrameEnd::kFlyOn);
    host.type('Q', 0x10);
    host.type('N', 0x31);
    ASSERT_EQ(run_frame(g), FrameEnd::kFlyOn);
    EXPECT_EQ(g.platform.engine_sound_on, 0);
    EXPECT_EQ(g.platform.quit_requested, 0);
    host.type(' ', 0x39);
    g.platform.sound_restart = 0;
    ASSERT_EQ(run_frame(g), FrameEnd::kFlyOn);
    EXPECT_EQ(g.platform.engine_sound_on, 1);
    EXPECT_EQ(g.platform.sound_restart, 1);
    EXPECT_EQ(g.platform.fire_pressed, 0);  // released at the end of every frame
    EXPECT_EQ(host.mission_frames, 3);
}

// The Enter that chooses the mission is no shot: in "Green Wingman" the wingman flies straight ahead,
// and a round fired in the first frame would hit him.
TEST_F(MissionLoopTest, TheKeyThatChoosesTheMissionFiresNoRound) {
    g.shell.player_nation = nation::kGerman;
    host.type_extended(scan::kDown);
    host.type_extended(scan::kDown);
    host.type(0x0D, 0x1C);  // the third German mission
    filler(20);             // twenty frames without a fire key
    host.type_extended(0x44);
    filler();
    host.type('y', 0x15);
    start_mission(g);
    EXPECT_EQ(g.career.mission.mission_number, 7);
    EXPECT_EQ(host.mission_frames, 21);
    EXPECT_EQ(g.world.flight.ammo, 200);
    EXPECT_EQ(g.world.combat.friendly_hits, 0);
    EXPECT_EQ(g.world.bullet_count, 0);
}

// A look key on the mission list only chooses the view the mission starts in: the list stays on screen.
TEST_F(MissionLoopTest, ALookKeyOnTheMissionListLeavesTheList) {
    host.type('a', 0x1E);  // look left
    host.type_extended(scan::kDown);
    host.type_extended(scan::kUp);
    host.type(0x0D, 0x1C);
    host.type_extended(0x44);  // F10 in the first frame
    filler();
    host.type('y', 0x15);
    start_mission(g);
    ASSERT_GE(host.frames.size(), 3u);
    const Frame& list = host.frames[1];   // the list with its tick
    const Frame& moved = host.frames[2];  // the tick moved down after the look key
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 230; ++x)
            ASSERT_EQ(frame_pixel(moved, x, y), frame_pixel(list, x, y)) << x << ", " << y;
    EXPECT_EQ(g.platform.look_direction, look::kLeft);
}

TEST_F(MissionLoopTest, ACrashIsHandledBeforeAFinishedCountdown) {
    write_file("CRASH.SCN", {0xAA});
    write_file("BUNIF.SCN", {0xAA});      // the record screen of the booking
    host.step_us_per_clock_read = 50000;  // the crash screen waits five seconds, the record three
    place_patrol();
    g.career.mission.mission_over = 1;
    g.career.mission.mission_success = 1;
    PlayerFlight& f = g.world.flight;
    f.altitude = 2;
    f.pitch = 30;
    f.airspeed = 200;  // too fast to survive
    filler(3);         // the frame's key, the one that closes the crash screen, then the record's
    EXPECT_EQ(run_frame(g), FrameEnd::kBackToMenu);
    EXPECT_EQ(g.shell.mission_result, 1);
    EXPECT_EQ(g.career.mission.mission_success, 1);
    EXPECT_EQ(host.mission_frames, 0);
    // The dead pilot is gone and the roster saved.
    EXPECT_EQ(g.career.pilot_count, 1);
    EXPECT_EQ(g.career.roster[0], pilot("BASIL", 9));
    EXPECT_EQ(std::filesystem::file_size(dir / "PILOTS.LST"), 32u);
}

// Only a pilot who landed alive on his own side stays; a roster left empty is refilled before the menu.
TEST_F(MissionLoopTest, TheCrashDecidesWhoStaysOnTheRoster) {
    struct Case {
        const char* what;
        uint8_t pilots;
        int16_t pos_x;
        uint8_t result;
        uint8_t pilots_left;
        PilotRecord first_left;
    };
    const Case cases[] = {
        {"survives the landing", 2, 0, 3, 2, pilot("ALBERT", 5)},
        {"captured behind the lines", 2, 1024, 2, 1, pilot("BASIL", 9)},
        {"the only pilot dies", 1, 0, 1, 0, PilotRecord{}},
    };
    write_file("CRASH.SCN", {0xAA});
    write_file("BUNIF.SCN", {0xAA});
    write_file("SIDE.SCN", {0xAA});
    host.step_us_per_clock_read = 50000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.career.pilot_count = c.pilots;
        g.career.roster[0] = pilot("ALBERT", 5);
        g.career.roster[1] = c.pilots > 1 ? pilot("BASIL", 9) : PilotRecord{};
        g.career.current_pilot = 0;
        g.shell.mission_result = 0;
        const size_t frames_before = host.frames.size();
        place_patrol();
        PlayerFlight& f = g.world.flight;
        f.altitude = 2;
        f.pos_x = c.pos_x;
        f.pitch = 30;
        f.airspeed = c.result == 1 ? 200 : 100;
        filler(3);                                      // the frame, the crash screen, the record screen
        if (c.pilots_left == 0) host.type(0x1B, 0x01);  // leaves the enlist screen that follows
        EXPECT_EQ(run_frame(g), FrameEnd::kBackToMenu);
        EXPECT_EQ(g.shell.mission_result, c.result);
        EXPECT_EQ(g.career.pilot_count, c.pilots_left);
        EXPECT_EQ(g.career.roster[0], c.first_left);
        EXPECT_EQ(std::filesystem::file_size(dir / "PILOTS.LST"), 32u * c.pilots_left);
        // The side choice of the enlist screen was shown only when nobody was left.
        const bool side_choice_shown =
            std::any_of(host.frames.begin() + static_cast<std::ptrdiff_t>(frames_before), host.frames.end(),
                        [&](const Frame& frame) {
                            return frame_pixel(frame, 126, 124) == g.gfx.display.highlight_colour &&
                                   frame_pixel(frame, 258, 136) == g.gfx.display.highlight_colour;
                        });
        EXPECT_EQ(side_choice_shown, c.pilots_left == 0);
    }
}

// With the enlist screen left by Esc a mission can be flown by nobody: it is booked, decorated and
// entered in the high scores, but the empty roster's first slot keeps none of it for the next recruit.
TEST_F(MissionLoopTest, AMissionFlownWithNoPilotLeavesTheFreeSlotEmpty) {
    write_file("BUNIF.SCN", {0xAA});
    host.step_us_per_clock_read = 50000;  // the award waits nine seconds, the record three
    g.career.roster = {};
    g.career.pilot_count = 0;
    place_patrol();
    g.career.mission.difficulty = 160;
    g.career.mission.mission_success = 1;
    g.career.mission.mission_over = 1;
    g.world.combat.mission_kills = 1;  // 20 for the goal and 21 for the kill: the Flying Cross
    filler(2);                         // the frame's key, then the record screen's
    EXPECT_EQ(run_frame(g), FrameEnd::kBackToMenu);
    EXPECT_EQ(g.career.score_table.ranks[0].medals, 0x02);
    EXPECT_EQ(g.career.score_table.ranks[0].score, 41);
    EXPECT_EQ(g.career.pilot_count, 0);
    EXPECT_EQ(g.career.roster[0], PilotRecord{});
    EXPECT_EQ(std::filesystem::file_size(dir / "PILOTS.LST"), 0u);
}

TEST_F(MissionLoopTest, BannerShowsInTheLast32FramesOfTheCountdown) {
    host.close_when_out_of_keys = false;
    write_file("BUNIF.SCN", {0xAA});
    host.step_us_per_clock_read = 50000;  // the booking's record screen waits three seconds
    host.when_keyboard_empty = [&](Pc&) {
        if (g.career.mission.mission_over) filler();  // keys only once the countdown has run out
    };
    place_patrol();
    g.world.combat.mission_kills = 3;  // the goal is met in the first frame
    int frame = 0;
    FrameEnd end = FrameEnd::kFlyOn;
    while (end == FrameEnd::kFlyOn && frame < 60) {
        g.gfx.draw.pen_colour = 0;
        clear_screen(g);  // wipes the banner of the frame before
        ++frame;
        end = run_frame(g);
        if (end == FrameEnd::kFlyOn) {
            EXPECT_EQ(banner_drawn(), frame >= 10) << "frame " << frame;
        }
    }
    // Chosen in frame 1, shown from the ninth frame after it for 32 frames, booked in the 41st after it.
    EXPECT_EQ(frame, 42);
    EXPECT_EQ(end, FrameEnd::kBackToMenu);
    EXPECT_EQ(host.mission_frames, 41);
    EXPECT_EQ(std::filesystem::file_size(dir / "PILOTS.LST"), 64u);
    EXPECT_EQ(g.career.pilot_count, 2);
}

}  // namespace
