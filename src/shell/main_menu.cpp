#include "shell/main_menu.h"

#include <array>

#include "career/enlist_screen.h"
#include "career/high_score_screen.h"
#include "career/options_screen.h"
#include "career/pilot_record_screen.h"
#include "career/roster.h"
#include "career/select_screen.h"
#include "data/image_areas.h"
#include "gfx/display.h"
#include "gfx/rect.h"
#include "gfx/span_image.h"
#include "gfx/text.h"
#include "pc/keyboard.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"
#include "shell/dialogs.h"
#include "shell/exit_to_dos.h"
#include "shell/game.h"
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
constexpr int16_t kFrameLeft = 230, kFrameRight = 245;
constexpr int16_t kTickX = 238;
constexpr uint16_t kEnlistRow = 52, kSelectRow = 68, kFlyRow = 84, kRecordRow = 100, kScoresRow = 116;

// Wipes the item frame at old_y with its tick, frames it again, puts the tick at marker_y and presents.
void move_marker(Game& g, uint16_t old_y) {
    DrawState& d = g.gfx.draw;
    const int16_t old_row = static_cast<int16_t>(old_y);
    set_rect(g, kFrameLeft, static_cast<int16_t>(old_row - 6), kFrameRight,
             static_cast<int16_t>(old_row + 6));
    d.pen_colour = 0;
    fill_rect(g);
    d.pen_colour = g.gfx.display.text_colour;
    frame_rect(g);
    d.image_bank = image_area::kDataArea;
    d.cursor_x = kTickX;
    d.cursor_y = static_cast<int16_t>(g.shell.marker_y);
    draw_span_image(g, data_area_pictures.tick_mark);
    present_frame(g);
}

// Moves the tick mark with the keys and the joystick until an item is chosen (true) or Esc is pressed.
bool select_item(Game& g) {
    for (;;) {
        g.platform.fire_pressed = 0;
        if (read_command_key(g) == kEscKey) return false;
        joystick_menu_select(g);
        if (g.platform.fire_pressed == 1) return true;
        uint16_t& marker = g.shell.marker_y;
        const uint16_t old_y = marker;
        if (g.platform.nav_scan == scan::kDown && marker < menu_marker::kLast) {
            marker = static_cast<uint16_t>(marker + menu_marker::kStep);
            move_marker(g, old_y);
        }
        if (g.platform.nav_scan == scan::kUp && marker > menu_marker::kFirst) {
            marker = static_cast<uint16_t>(marker - menu_marker::kStep);
            move_marker(g, old_y);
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
            return 0;
        }
        case kRecordRow:
            return pilot_record_screen(g);
        case kScoresRow:
            return high_score_screen(g);
        default:
            return 0;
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
        set_rect(g, kFrameLeft, static_cast<int16_t>(item.text_y - 2), kFrameRight,
                 static_cast<int16_t>(item.text_y + 10));
        frame_rect(g);
    }
    open_window(g, 48, 164, 272, 192);
    draw_text_at(g, 64, 176, "PILOT:");
    // A damaged roster file may hold a name without its zero: nothing past the name field is read.
    const PilotRecord& pilot = current_pilot_record(g);
    d.cursor_x = 120;
    d.cursor_y = 176;
    draw_text_bounded(g, pilot.name.data(), pilot.name.size());
    present_frame(g);
    g.shell.marker_y = menu_marker::kFirst;
    move_marker(g, menu_marker::kFirst);
}

void confirm_exit(Game& g) {
    if (ask_yes_no(g, exit_question)) exit_to_dos(g);
}

void main_menu_once(Game& g) {
    g.shell.in_mission = 0;
    g.shell.mission_result = 0;
    draw_main_menu(g);
    if (!select_item(g)) {
        confirm_exit(g);
        return;
    }
    g.gfx.draw.pen_colour = 0;
    clear_screen(g);
    present_frame(g);
    g.shell.player_nation = current_pilot_record(g).nation;
    if (run_item(g) == kEscKey) confirm_exit(g);
}

void main_menu(Game& g) {
    for (;;) main_menu_once(g);
}
