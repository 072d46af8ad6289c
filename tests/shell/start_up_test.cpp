/*
 * Plays the program's start-up against scripted keys and a scripted clock. The first tests run the
 * two text-screen questions alone; the later ones run the whole program through title, main menu
 * and exit question until it throws ProgramExit. Keys are used in the order they were queued, so a
 * test queues its extra keys before leave_from_menu, which adds the menu keys and starts the
 * program. The host keeps a copy of each presented frame, and the checks afterwards pick frames by
 * index or by a few telling pixels.
 */
#include "shell/start_up.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "career/pilot_record_bytes.h"
#include "game/pilot_record.h"
#include "pc/keyboard.h"
#include "shell_fixture.h"

namespace {

using StartUpTest = ShellFixture;

// The cells are taken as they stand, blanks included, so the expected strings must match the
// column count exactly, trailing space and all.
std::string console_row(const Pc& pc, int row, int columns) {
    std::string s;
    for (int c = 0; c < columns; ++c) s += static_cast<char>(pc.console.at(row, c).code);
    return s;
}

TEST_F(StartUpTest, QuestionsTakeOnlyTheirAnswers) {
    struct Case {
        const char* joystick_keys;
        const char* adapter_keys;
        uint8_t joystick, mode, mono;
    };
    // Wrong keys must be passed over without ending the question: in "x\r7y" only the y counts,
    // and in "a0!43" only the 3. The last adapter string is split in two because "\x1b2" would be
    // read as one longer hex escape instead of Esc followed by 2.
    for (const Case c : {Case{"n", "1", 0, 4, 0}, Case{"x\r7y", "2", 1, 0x0D, 0}, Case{"N", "a0!43", 0, 4, 1},
                         Case{"Y",
                              "y\x1b"
                              "2",
                              1, 0x0D, 0}}) {
        SCOPED_TRACE(std::string(c.joystick_keys) + " / " + c.adapter_keys);
        Pc fresh_pc{host};
        Game fresh{fresh_pc};
        std::string joystick_screen;
        // The hook runs before each scripted key, but only its first call stores anything: at that
        // moment the joystick question is up and still unanswered.
        host.when_keyboard_empty = [&](Pc& p) {
            if (joystick_screen.empty())
                joystick_screen = console_row(p, 1, 50) + "|" + console_row(p, 3, 25);
        };
        host.type_text(c.joystick_keys);
        host.type_text(c.adapter_keys);
        ask_start_up_questions(fresh);
        // An empty queue shows that the wrong keys were read and dropped, and that the last key
        // was the one accepted.
        EXPECT_TRUE(host.pending_keys.empty());
        EXPECT_EQ(fresh.shell.joystick_present, c.joystick);
        EXPECT_EQ(fresh.gfx.display.display_mode, c.mode);
        EXPECT_EQ(fresh_pc.video.mode, c.mode);
        EXPECT_EQ(fresh.gfx.display.mono_monitor, c.mono);
        EXPECT_EQ(joystick_screen,
                  "AERODROME - AIR COMBAT OVER THE WESTERN FRONT 1917| DO YOU HAVE A JOYSTICK? ");
        // The host outlives this pass of the loop while the hook refers to the local
        // joystick_screen, so the hook must go before that string does.
        host.when_keyboard_empty = nullptr;
    }
}

TEST_F(StartUpTest, AdapterQuestionIsOnAFreshTextScreen) {
    host.type_text("n");
    std::string rows;
    host.when_keyboard_empty = [&](Pc& p) {  // the last look is the one that types the answer
        rows = console_row(p, 0, 10) + "|" + console_row(p, 1, 23) + "|" + console_row(p, 2, 33) + "|" +
               console_row(p, 3, 10);
    };
    host.type_text("2");
    ask_start_up_questions(g);
    // Row 3 held the joystick question, so its blanks show that the screen was cleared in between
    // and not just written over.
    EXPECT_EQ(rows, "          |SELECT GRAPHICS ADAPTER| 1. CGA  2. EGA  3. B & W MONITOR|          ");
}

// The program run from start to exit in the game directory `dir`, on a clock that reads 12:00:05.37 and
// moves one second at each read.
struct ProgramRun {
    // The host comes first because pc is built on it, and g on pc; members are constructed in the
    // order they are declared.
    ShellHost host;
    Pc pc{host};
    Game g{pc};

    ProgramRun(const std::filesystem::path& dir, const char* adapter) {
        pc.files.directory = dir;
        // The clock moves by whole seconds, so the hundredths stay at 37 however often it is read.
        // The title test relies on this when it expects random_index to be 37.
        host.now_us = (12ull * 3600 + 5) * 1000000 + 370000;
        // Timed waits end after a few clock reads, without real time passing.
        host.step_us_per_clock_read = 1000000;
        host.type_text("n");
        host.type_text(adapter);
    }
    // Down twice on the main menu, then Esc and Y.
    void leave_from_menu() {
        host.type_extended(scan::kDown);
        host.type_extended(scan::kDown);
        host.type(0x1B, scan::kEsc);
        host.type_text("y");
        // All keys are queued by now, so the program runs through without a pause; leaving by the
        // exit question arrives here as an exception.
        EXPECT_THROW(start_up(g), ProgramExit);
        EXPECT_TRUE(host.pending_keys.empty());
        EXPECT_EQ(pc.video.mode, 2);
    }
};

// Supplies the game directory and its files. The runs themselves use the host, Pc and Game inside
// ProgramRun, not the ones inherited here.
struct StartUpRun : ShellFixture {
    static constexpr uint8_t kTitleSpan = 0x80 | 0x20 | 0x0C;  // a new row, CGA 2, EGA 12
    // With no pilots PILOTS.LST is still written, only empty. That leads to the enlist screen,
    // whereas an absent file leads to the disk prompt.
    void write_files(uint8_t pilots) {
        // Columns 10 and 100 are where the title test looks for the span's colour; column 9 must
        // still show the backdrop.
        write_file("TITLE.SCN", {kTitleSpan, 10, 0, 100, 0, 0xAA});
        std::vector<uint8_t> roster;
        for (uint8_t i = 0; i < pilots; ++i) {
            PilotRecord pilot;
            std::memcpy(pilot.name.data(), "ALBERT", 6);
            const PilotRecordBytes bytes = pilot_record_bytes(pilot);
            roster.insert(roster.end(), bytes.begin(), bytes.end());
        }
        write_file("PILOTS.LST", roster);
        write_file("SCORES.LST", std::vector<uint8_t>(256, 0));
    }
};

TEST_F(StartUpRun, EachAdapterShowsTheTitleForEightSecondsThenTheMenu) {
    write_files(1);
    for (const char* adapter : {"1", "2"}) {
        SCOPED_TRACE(adapter);
        ProgramRun run(dir, adapter);
        run.leave_from_menu();
        EXPECT_EQ(run.g.math.random_index, 37);
        EXPECT_EQ(run.g.career.pilot_count, 1);

        const bool cga = adapter[0] == '1';
        const uint8_t T = cga ? 3 : 15;
        // Title, menu, first tick, two moves, exit question.
        const std::vector<Frame>& frames = run.host.frames;
        ASSERT_EQ(frames.size(), 6u);
        EXPECT_EQ(frame_pixel(frames[0], 10, 1), cga ? 2 : 12);  // the title's span starts row 1
        EXPECT_EQ(frame_pixel(frames[0], 100, 1), cga ? 2 : 12);
        EXPECT_EQ(frame_pixel(frames[0], 9, 1), cga ? 1 : 9);  // on the backdrop
        // Frame 1 is the menu, so the gap between the two presentation times is how long the title
        // stayed up, in microseconds.
        EXPECT_GE(run.host.frame_times[1] - run.host.frame_times[0], 8000000u);

        // Frame 4 is the menu after the second Down, the last one before the exit question covers
        // part of it.
        const Frame& menu = frames[4];
        EXPECT_EQ(frame_pixel(menu, 0, 0), T);
        EXPECT_EQ(frame_pixel(menu, 68, 24), T);   // the menu window's border
        EXPECT_EQ(frame_pixel(menu, 52, 168), T);  // the pilot window's border
        for (int y = 46; y <= 110; y += 16) EXPECT_EQ(frame_pixel(menu, 230, y), T) << y;
        EXPECT_EQ(run.g.shell.marker_y, 84);
        EXPECT_EQ(frame_pixel(frames[5], 20, 40), T);  // the exit question
    }
}

// Both runs read the same files and take the same keys, so the adapter answer is the only
// difference; it may change the mono_monitor flag but not one pixel.
TEST_F(StartUpRun, BlackAndWhiteMonitorGivesTheCgaScreensExactly) {
    write_files(1);
    ProgramRun cga(dir, "1");
    cga.leave_from_menu();
    ProgramRun mono(dir, "3");
    mono.leave_from_menu();
    EXPECT_EQ(mono.g.gfx.display.mono_monitor, 1);
    EXPECT_EQ(mono.g.gfx.display.display_mode, 4);
    ASSERT_EQ(mono.host.frames.size(), cga.host.frames.size());
    EXPECT_TRUE(mono.host.frames == cga.host.frames);
    EXPECT_TRUE(mono.g.gfx.cga_back_buffer == cga.g.gfx.cga_back_buffer);
}

TEST_F(StartUpRun, EmptyRosterOpensTheEnlistScreenBeforeTheMenu) {
    write_files(0);
    write_file("SIDE.SCN", {0xAA});
    ProgramRun run(dir, "1");
    // This Esc is queued after the two start-up answers and before the menu keys, so it reaches
    // the enlist screen and not the menu.
    run.host.type(0x1B, scan::kEsc);  // leaves the enlist screen
    run.leave_from_menu();
    EXPECT_EQ(run.g.career.pilot_count, 0);
    // The title, the enlist screen, then the menu (with a blank pilot line) as always.
    const auto& frames = run.host.frames;
    const auto is_menu = [](const Frame& f) {
        return frame_pixel(f, 0, 0) == 3 && frame_pixel(f, 68, 24) == 3;
    };
    // The menu is searched for instead of indexed, since the enlist screen may present more than
    // one frame. The frames from there on are then counted from the end.
    const auto menu = std::find_if(frames.begin(), frames.end(), is_menu);
    ASSERT_NE(menu, frames.end());
    EXPECT_GE(menu - frames.begin(), 2);
    EXPECT_FALSE(is_menu(frames[1]));
    EXPECT_EQ(frames.end() - menu, 5);  // menu, tick, two moves, exit question
}

TEST_F(StartUpRun, MissingFileKeepsAskingForTheDiskUntilItLoads) {
    const auto is_prompt = [](const Frame& f) {  // "PUT DISK IN DRIVE" window with its panel and border
        return frame_pixel(f, 42, 78) == 1 && frame_pixel(f, 44, 80) == 3 && frame_pixel(f, 48, 84) == 0;
    };
    for (const char* missing : {"TITLE.SCN", "PILOTS.LST", "SCORES.LST"}) {
        SCOPED_TRACE(missing);
        write_files(1);
        const std::filesystem::path kept = dir / "kept";
        std::filesystem::rename(dir / missing, kept);
        ProgramRun run(dir, "1");
        // The disk goes in while the second prompt waits for its key.
        run.host.when_keyboard_empty = [&](Pc&) {
            const auto& frames = run.host.frames;
            // Counting comes first, so back() is not called while no frame exists yet. The check
            // on the kept file stops a later call from renaming it a second time, which would
            // throw.
            if (std::count_if(frames.begin(), frames.end(), is_prompt) == 2 && is_prompt(frames.back()) &&
                std::filesystem::exists(kept)) {
                std::filesystem::rename(kept, dir / missing);
            }
        };
        // The first key retries while the file is still away and brings up the second prompt; the
        // second key retries after the hook has put the file back.
        run.host.type('k', 0x25);
        run.host.type('k', 0x25);
        run.leave_from_menu();
        const auto& frames = run.host.frames;
        EXPECT_EQ(std::count_if(frames.begin(), frames.end(), is_prompt), 2);
        // The six frames of an ordinary run, plus two prompts with two frames each.
        ASSERT_EQ(frames.size(), 6u + 4u);  // each prompt is followed by a black screen
        EXPECT_EQ(run.g.career.pilot_count, 1);
        EXPECT_FALSE(std::filesystem::exists(kept));
    }
}

}  // namespace
