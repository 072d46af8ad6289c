/*
 * Takes the program from the text console to the main menu: questions, display, title picture,
 * data files, then a first pilot if needed. The order matters, since the picture needs the display
 * chosen by the second question, and the roster must be loaded before its pilot count means
 * anything.
 */
#include "shell/start_up.h"

#include "career/dialogs.h"
#include "career/enlist_screen.h"
#include "career/roster.h"
#include "career/scores.h"
#include "game/game.h"
#include "gfx/display.h"
#include "gfx/picture_file.h"
#include "platform/clock.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"
#include "shell/main_menu.h"

namespace {
// DOS prints up to the dollar sign.
constexpr uint8_t kJoystickQuestion[] =
    "AERODROME - AIR COMBAT OVER THE WESTERN FRONT 1917\r\n\r\n DO YOU HAVE A JOYSTICK? $";
constexpr uint8_t kAdapterQuestion[] = "SELECT GRAPHICS ADAPTER\r\n 1. CGA  2. EGA  3. B & W MONITOR$";

constexpr uint8_t kTitleHoldSeconds = 8;

void clear_text_screen(Game& g) {
    // A BIOS scroll by 0 lines blanks the whole window, here rows 0 to 24 and columns 0 to 79.
    g.pc.bios_scroll_up(0, 0x07, 0, 0, 24, 79);
    g.pc.bios_set_cursor(0, 1, 0);
}

// Wraps the picture's extra arguments so that load_until_done can call it with the game alone,
// like load_roster and load_scores.
uint8_t load_title_picture(Game& g) {
    return load_picture_over(g, picture_file::kTitle, g.gfx.display.backdrop_colour, 0);
}
}  // namespace

void ask_start_up_questions(Game& g) {
    clear_text_screen(g);
    g.pc.dos_print_string(kJoystickQuestion);
    if (wait_for_answer(g, "YN", kFoldCase) == 'Y') {
        calibrate_joystick(g);
        g.shell.joystick_present = 1;
    }

    clear_text_screen(g);
    g.pc.dos_print_string(kAdapterQuestion);
    // The answer is a digit character, so '2' becomes 2.
    const uint8_t choice = static_cast<uint8_t>(wait_for_answer(g, "123", 0xFF) - '0');
    if (choice == 3) g.gfx.display.mono_monitor = 1;
    init_display(g, choice);
}

void show_title_and_load(Game& g) {
    g.math.random_index = take_clock_snapshot(g);
    load_until_done(g, load_title_picture);
    present_frame(g);
    load_until_done(g, load_roster);
    load_until_done(g, load_scores);
    wait_seconds(g, kTitleHoldSeconds);
}

void start_up(Game& g) {
    ask_start_up_questions(g);
    show_title_and_load(g);
    if (g.career.pilot_count == 0) enlist_screen(g);
    main_menu(g);
}
