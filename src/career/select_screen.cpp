/*
 * Shows the roster as a list and lets the player pick or delete a pilot. select_screen paints the
 * whole list, puts the tick on the first pilot and hands over to run_list, whose ListEnd result
 * decides between returning and painting again. The tick's row in g.shell.marker_y and
 * career.current_pilot describe the same choice, so they are reset together and move together.
 */
#include "career/select_screen.h"

#include "career/career_drawing.h"
#include "career/choice_menu.h"
#include "career/dialogs.h"
#include "career/enlist_screen.h"
#include "career/roster.h"
#include "game/game.h"
#include "gfx/display.h"
#include "gfx/rect.h"
#include "gfx/text.h"
#include "pc/keyboard.h"
#include "platform/keyboard.h"

namespace {

constexpr int16_t kFirstRow = 48, kRowStep = 16;
constexpr int16_t kNameX = 40, kBadgeX = 208;
// Two pixels below kFirstRow, the same offset draw_list gives the frames: pilot 2 has its row at
// 80 and its tick at 82.
constexpr uint16_t kFirstMarker = 50;

int16_t row_of(uint16_t pilot) {
    return static_cast<int16_t>(kFirstRow + kRowStep * static_cast<int16_t>(pilot));
}

void draw_list(Game& g) {
    DrawState& d = g.gfx.draw;
    const uint16_t text = g.gfx.display.text_colour;
    for (uint8_t i = 0; i < g.career.pilot_count; ++i) {
        const int16_t y = row_of(i);
        const PilotRecord& pilot = g.career.roster[i];
        d.pen_colour = text;
        write_name_at(g, kNameX, y, pilot);
        draw_choice_frame(g, static_cast<uint16_t>(y + 2), kPilotChoices);
        draw_nation_badge(g, pilot.nation, kBadgeX, static_cast<int16_t>(y + 2));
    }
}

enum class ListEnd : uint8_t { kLeft, kChosen, kDeleted };

// Moves the tick over the list until Esc, fire or Del; `key` receives the last key read.
ListEnd run_list(Game& g, uint8_t& key) {
    CareerState& career = g.career;
    uint16_t& marker = g.shell.marker_y;
    for (;;) {
        key = read_choice_key(g);
        // Esc is tested before fire, so it wins when both are down.
        if (key == kEscKey) return ListEnd::kLeft;
        if (g.platform.fire_pressed == 1) return ListEnd::kChosen;
        const uint8_t nav = g.platform.nav_scan;
        const uint16_t old_y = marker;
        // This is a name row, two less than its tick: with three pilots it is 80, so the tick may
        // go from 66 to 82 but no further. At least one pilot is needed here, which select_screen
        // ensures.
        const auto last_row = static_cast<uint16_t>(row_of(static_cast<uint16_t>(career.pilot_count - 1)));
        if (nav == scan::kDown && marker < last_row) {
            marker = static_cast<uint16_t>(marker + kRowStep);
            career.current_pilot = static_cast<uint16_t>(career.current_pilot + 1);
            move_choice_marker(g, old_y, kPilotChoices);
        } else if (nav == scan::kUp && marker > kFirstMarker) {
            marker = static_cast<uint16_t>(marker - kRowStep);
            career.current_pilot = static_cast<uint16_t>(career.current_pilot - 1);
            move_choice_marker(g, old_y, kPilotChoices);
        } else if (nav == scan::kDel && career.pilot_count != 0) {
            delete_current_pilot(g);
            return ListEnd::kDeleted;
        }
    }
}

}  // namespace

uint8_t select_screen(Game& g) {
    DrawState& d = g.gfx.draw;
    for (;;) {
        d.pen_colour = g.gfx.display.text_colour;
        clear_screen(g);
        open_window(g, 20, 4, 300, 180);
        draw_text_at(g, 120, 16, "SELECT PILOT");
        draw_text_at(g, 56, 32, "Name            Nation");
        // Tested on every pass, so deleting the last pilot leads here as well.
        if (g.career.pilot_count == 0) return enlist_screen(g);
        draw_list(g);
        present_frame(g);
        g.shell.marker_y = kFirstMarker;
        g.career.current_pilot = 0;
        move_choice_marker(g, kFirstMarker, kPilotChoices);

        uint8_t key = 0;
        switch (run_list(g, key)) {
            case ListEnd::kLeft:
                return key;
            case ListEnd::kChosen:
                d.pen_colour = 0;
                clear_screen(g);
                save_roster(g);  // tried once; the choice stands either way
                return key;
            // Goes round again to repaint the list, with the first pilot marked.
            case ListEnd::kDeleted:
                break;
        }
    }
}
