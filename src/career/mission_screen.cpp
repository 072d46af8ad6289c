/*
 * Shows the five missions of the player's side and turns the marked row into a mission number. The
 * side is picked once on entry, its list is drawn, and a loop then reads one key at a time until
 * fire or Esc ends it. The chosen row lives in marker_y of the shared shell state, so drawing,
 * marker moves and the final choice all work from the same value.
 */
#include "career/mission_screen.h"

#include <array>

#include "career/choice_menu.h"
#include "career/dialogs.h"
#include "career/mission_setup.h"
#include "game/game.h"
#include "gfx/display.h"
#include "gfx/text.h"
#include "pc/keyboard.h"
#include "platform/keyboard.h"

namespace {

struct SideMissions {
    const char* title;
    std::array<const char*, 5> names;
    uint16_t max_airspeed;
    uint16_t throttle_speed_cap;
    uint8_t first_mission;
};

constexpr SideMissions kBritish = {
    "BRITISH MISSIONS",
    {"On Patrol", "Escort Mission", "Balloon Busting", "The Hornet's Nest", "Single Combat"},
    250,
    160,
    0,
};
constexpr SideMissions kGerman = {
    "GERMAN MISSIONS",
    {"On Patrol", "Attack Observer", "Green Wingman", "Balloon Defense", "Single Combat"},
    176,
    130,
    5,
};

const SideMissions& missions_of(const Game& g) {
    // Every nation code other than British gets the German list.
    return g.shell.player_nation != nation::kBritish ? kGerman : kBritish;
}

void draw_mission_list(Game& g, const SideMissions& side) {
    DrawState& d = g.gfx.draw;
    d.pen_colour = g.gfx.display.text_colour;
    clear_screen(g);
    open_window(g, 56, 20, 264, 136);
    for (uint16_t row = menu_marker::kFirst; row <= menu_marker::kLast; row += menu_marker::kStep)
        draw_choice_frame(g, row);
    draw_text_at(g, 96, 32, side.title);
    for (size_t i = 0; i < side.names.size(); ++i)
        draw_text_at(g, 80, static_cast<int16_t>(48 + 16 * i), side.names[i]);
    present_frame(g);
    // The key loop starts from this row, so it must be set before the first key is read.
    g.shell.marker_y = menu_marker::kFirst;
    move_choice_marker(g, menu_marker::kFirst);
}

}  // namespace

uint8_t mission_screen(Game& g) {
    g.shell.mission_result = 0;
    const SideMissions& side = missions_of(g);
    PlayerFlight& flight = g.world.flight;
    // Both limits are written on entry, before any choice, so they stay changed even when Esc
    // leaves.
    flight.max_airspeed = side.max_airspeed;
    flight.throttle_speed_cap = side.throttle_speed_cap;
    draw_mission_list(g, side);
    for (;;) {
        const uint8_t key = read_choice_key(g);
        if (key == kEscKey) return kEscKey;
        uint16_t& row = g.shell.marker_y;
        if (g.platform.fire_pressed) {
            // Row distance becomes a list index, then the side's first number is added: the third
            // German row gives 2 + 5 = 7, "Green Wingman".
            g.career.mission.mission_number =
                static_cast<uint8_t>((row - menu_marker::kFirst) / menu_marker::kStep + side.first_mission);
            g.gfx.draw.pen_colour = 0;
            clear_screen(g);
            mission_setup(g);
            return key;
        }
        // row refers to marker_y itself, so the old position is copied before the change for
        // move_choice_marker.
        const uint16_t old_row = row;
        if (g.platform.nav_scan == scan::kDown && row < menu_marker::kLast) {
            row = static_cast<uint16_t>(row + menu_marker::kStep);
            move_choice_marker(g, old_row);
        } else if (g.platform.nav_scan == scan::kUp && row > menu_marker::kFirst) {
            row = static_cast<uint16_t>(row - menu_marker::kStep);
            move_choice_marker(g, old_row);
        }
    }
}
