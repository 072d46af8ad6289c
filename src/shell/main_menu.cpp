/*
 * Runs the main menu as a cycle: draw it, let the player move the marker, run the chosen screen,
 * start again. The marker's height in g.shell.marker_y is the selection itself: select_item
 * changes it and run_item switches on it. Screens hand back their last key, and Esc from one of
 * them leads to the same exit question as Esc in the menu.
 */
#include "shell/main_menu.h"

#include <array>

#include "career/career_drawing.h"
#include "career/choice_menu.h"
#include "career/dialogs.h"
#include "career/enlist_screen.h"
#include "career/high_score_screen.h"
#include "career/options_screen.h"
#include "career/pilot_record_screen.h"
#include "career/roster.h"
#include "career/select_screen.h"
#include "game/game.h"
#include "gfx/display.h"
#include "gfx/text.h"
#include "pc/keyboard.h"
#include "platform/keyboard.h"
#include "shell/exit_to_dos.h"
#include "shell/start_mission.h"

namespace {
struct MenuItem {
    const char* text;
    int16_t text_y;
};
constexpr std::array<MenuItem, 5> kItems{{{"ENLIST NEW PILOT", 48},
                                          {"SELECT PILOT", 64},
                                          {"FLY MISSION", 80},
                                          {"VIEW PILOT RECORD", 96},
                                          {"VIEW HIGH SCORES", 112}}};
constexpr int16_t kItemTextX = 80;
// Each row is its item's text_y plus 4, the height at which draw_main_menu puts the choice frame:
// 48 + 4 = 52 for the first item. marker_y has to land exactly on these values, so moving an item
// means changing its row and the marker's limits too.
constexpr uint16_t kEnlistRow = 52, kSelectRow = 68, kFlyRow = 84, kRecordRow = 100, kScoresRow = 116;

// Moves the tick mark with the keys and the joystick until an item is chosen (true) or Esc is pressed.
bool select_item(Game& g) {
    for (;;) {
        // Only Esc is taken from the returned key; choice and direction are read from g.platform
        // below. Esc is tested first and wins if fire is set as well.
        if (read_choice_key(g) == kEscKey) return false;
        if (g.platform.fire_pressed == 1) return true;
        uint16_t& marker = g.shell.marker_y;
        // marker refers to marker_y itself, so the old height must be copied before the move for
        // move_choice_marker to get it.
        const uint16_t old_y = marker;
        // The strict comparisons stop the marker at the first and last rows; it does not wrap
        // round.
        if (g.platform.nav_scan == scan::kDown && marker < menu_marker::kLast) {
            marker = static_cast<uint16_t>(marker + menu_marker::kStep);
            move_choice_marker(g, old_y, kMainMenuChoices);
        }
        if (g.platform.nav_scan == scan::kUp && marker > menu_marker::kFirst) {
            marker = static_cast<uint16_t>(marker - menu_marker::kStep);
            move_choice_marker(g, old_y, kMainMenuChoices);
        }
    }
}

// Runs the screen of the item at marker_y and hands back its last key.
uint8_t run_item(Game& g) {
    switch (g.shell.marker_y) {
        case kEnlistRow:
            return enlist_screen(g);
        case kSelectRow:
            return select_screen(g);
        case kFlyRow: {
            const uint8_t key = options_screen(g);
            if (key == kEscKey) return key;
            start_mission(g);
            // start_mission asks its own exit question after Esc, so 0 is returned to keep
            // main_menu_once from asking a second time.
            return 0;
        }
        case kRecordRow:
            return pilot_record_screen(g);
        case kScoresRow:
        default:  // the marker stands on one of the five rows
            return high_score_screen(g);
    }
}
}  // namespace

void draw_main_menu(Game& g) {
    DrawState& d = g.gfx.draw;
    d.pen_colour = g.gfx.display.text_colour;
    clear_screen(g);
    open_window(g, 64, 20, 256, 136);
    draw_text_at(g, 120, 32, "MAIN MENU");
    for (const MenuItem& item : kItems) {
        draw_text_at(g, kItemTextX, item.text_y, item.text);
        draw_choice_frame(g, static_cast<uint16_t>(item.text_y + 4), kMainMenuChoices);
    }
    open_window(g, 48, 164, 272, 192);
    draw_text_at(g, 64, 176, "PILOT:");
    // A damaged roster file may hold a name without its zero: nothing past the name field is read.
    write_name_at(g, 120, 176, current_pilot_record(g));
    present_frame(g);
    // No earlier position exists on a fresh menu, so the first row is passed as the old height
    // too.
    g.shell.marker_y = menu_marker::kFirst;
    move_choice_marker(g, menu_marker::kFirst, kMainMenuChoices);
}

void confirm_exit(Game& g) {
    if (ask_yes_no(g, exit_question)) exit_to_dos(g);
}

void main_menu_once(Game& g) {
    g.shell.in_mission = 0;
    // simulate_frame takes any value but 0 as a decided crash, and reset_mission_counters does not
    // touch this field, so it is cleared here.
    g.shell.mission_result = 0;
    draw_main_menu(g);
    if (!select_item(g)) {
        confirm_exit(g);
        return;
    }
    g.gfx.draw.pen_colour = 0;
    clear_screen(g);
    present_frame(g);
    // Read again on every visit, so a pilot enlisted or selected on the previous one sets the
    // nation for the next mission.
    g.shell.player_nation = current_pilot_record(g).nation;
    if (run_item(g) == kEscKey) confirm_exit(g);
}

void main_menu(Game& g) {
    for (;;) main_menu_once(g);
}
