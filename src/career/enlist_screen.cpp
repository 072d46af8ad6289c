/*
 * Takes a new pilot from side choice to saved roster entry. marker_x carries the chosen side from
 * choose_side into player_nation, and name_input carries the typed bytes from read_pilot_name to
 * append_pilot. The roster and player_nation are touched only after a side is chosen, so Esc can
 * return at once with nothing to undo.
 */
#include "career/enlist_screen.h"

#include <algorithm>

#include "career/career_drawing.h"
#include "career/choice_menu.h"
#include "career/dialogs.h"
#include "career/roster.h"
#include "game/game.h"
#include "gfx/display.h"
#include "gfx/picture_file.h"
#include "gfx/rect.h"
#include "gfx/text.h"
#include "pc/keyboard.h"
#include "platform/keyboard.h"

namespace {

// The centres lie exactly one step apart (132 + 120 = 252), so a move from either box lands on the
// other. enlist_screen tests marker_x for equality with kBritishBox and depends on this.
constexpr uint16_t kBritishBox = 132, kGermanBox = 252, kBoxStep = 120;
// Top and bottom are the row less and plus 6, so the three change together.
constexpr int16_t kBoxRow = 130, kBoxTop = 124, kBoxBottom = 136;
// The DOS print call stops at the dollar sign, not at a zero; without it the output would run past
// the array.
constexpr uint8_t kPilotNamePrompt[] = "PILOT NAME:$";

uint8_t refuse_full_roster(Game& g) {
    g.gfx.draw.pen_colour = g.gfx.display.text_colour;
    clear_screen(g);
    open_window(g, 44, 72, 276, 104);
    draw_text_at(g, 56, 88, "Too many pilots on roster.");
    return press_any_key(g);
}

void frame_side_box(Game& g, uint16_t centre_x) {
    const auto x = static_cast<int16_t>(centre_x);
    g.gfx.draw.pen_colour = g.gfx.display.highlight_colour;
    set_rect(g, static_cast<int16_t>(x - 6), kBoxTop, static_cast<int16_t>(x + 6), kBoxBottom);
    frame_rect(g);
}

void show_side_choice(Game& g) {
    load_until_done(g, [](Game& game) {
        return load_picture_over(game, picture_file::kSide, game.gfx.display.backdrop_colour, 8);
    });
    frame_side_box(g, kBritishBox);
    frame_side_box(g, kGermanBox);
    present_frame(g);
    // The tick starts on the British box, so a choice made without moving it enlists a British
    // pilot.
    g.career.enlist.marker_x = kBritishBox;
    g.shell.marker_y = kBoxRow;
    draw_tick_mark(g, static_cast<int16_t>(kBritishBox), kBoxRow);
    present_frame(g);
}

// Moves the tick from the box at old_x to the box at marker_x.
void move_side_marker(Game& g, uint16_t old_x) {
    // Only the old place is passed; the new one is read from marker_x, which the caller must have
    // changed already.
    const auto x = static_cast<int16_t>(old_x);
    move_marker(g, {static_cast<int16_t>(x - 6), kBoxTop, static_cast<int16_t>(x + 6), kBoxBottom},
                g.gfx.display.highlight_colour, static_cast<int16_t>(g.career.enlist.marker_x),
                static_cast<int16_t>(g.shell.marker_y));
}

// Moves the tick between the two boxes until a side is chosen (the key that chose it) or Esc.
uint8_t choose_side(Game& g) {
    uint16_t& marker_x = g.career.enlist.marker_x;
    for (;;) {
        const uint8_t key = read_choice_key(g);
        // Tested before fire_pressed, so Esc always leaves and a key returned for a choice is
        // never Esc.
        if (key == kEscKey) return key;
        if (g.platform.fire_pressed == 1) return key;
        const uint16_t old_x = marker_x;
        // The bounds keep the tick on the two boxes: Right at 252 and Left at 132 do nothing.
        if (g.platform.nav_scan == scan::kRight && marker_x < kGermanBox) {
            marker_x = static_cast<uint16_t>(marker_x + kBoxStep);
            move_side_marker(g, old_x);
        } else if (g.platform.nav_scan == scan::kLeft && marker_x > kBritishBox) {
            marker_x = static_cast<uint16_t>(marker_x - kBoxStep);
            move_side_marker(g, old_x);
        }
    }
}

// "PILOT NAME:" and the name typed through DOS, which echoes it and edits the line itself.
void read_pilot_name(Game& g) {
    NameInput& input = g.career.enlist.name_input;
    open_window(g, 16, 160, 304, 192);
    present_frame(g);
    // Text row 22 and column 4 put the prompt at about (32, 176) in 8-pixel cells, inside the
    // window just drawn.
    g.pc.bios_set_cursor(0, 22, 4);
    g.pc.dos_print_string(kPilotNamePrompt);
    // DOS takes the line's capacity from byte 0, returns the number of characters typed in byte 1
    // and puts the text from byte 2 on. Five characters fill bytes 2 to 6 and the return stands in
    // byte 7, where the zero goes.
    g.pc.dos_buffered_input(input.data());
    input[2 + input[1]] = 0;  // the return after the typed characters
}

void append_pilot(Game& g) {
    CareerState& career = g.career;
    const NameInput& input = career.enlist.name_input;
    PilotRecord& slot = career.roster[career.pilot_count];
    // The typed characters and their zero; the line editor's leftovers after it do not belong to the name.
    const auto text = input.begin() + 2;
    // The search stops after kPilotNameBytes, so a longer line is cut there. The copy returns the
    // place after the last character, and the fill clears the field from that point, leaving
    // nothing of an earlier name in the slot.
    const auto typed = std::find(text, text + kPilotNameBytes, uint8_t{0});
    std::fill(std::copy(text, typed, slot.name.begin()), slot.name.end(), uint8_t{0});
    slot.nation = g.shell.player_nation;
    slot.kills = 0;
    slot.score = 0;
    // The old count is the new pilot's index, so it is taken before the count goes up: with three
    // pilots he gets slot 3 and the count becomes 4.
    career.current_pilot = career.pilot_count;
    career.pilot_count = static_cast<uint8_t>(career.pilot_count + 1);
}

}  // namespace

uint8_t enlist_screen(Game& g) {
    // Checked here because append_pilot writes to roster[pilot_count] without a check of its own.
    if (g.career.pilot_count >= kRosterSlots) return refuse_full_roster(g);
    NameInput& input = g.career.enlist.name_input;
    // The first two bytes are left alone, since byte 0 holds the capacity that DOS needs.
    std::fill(input.begin() + 2, input.end(), uint8_t{0});
    show_side_choice(g);
    const uint8_t key = choose_side(g);
    if (key == kEscKey) return key;
    g.shell.player_nation = g.career.enlist.marker_x == kBritishBox ? nation::kBritish : nation::kGerman;
    read_pilot_name(g);
    append_pilot(g);
    // The pilot is already in the roster in memory, so a retry repeats only the save and does not
    // append him twice.
    load_until_done(g, save_roster);
    g.gfx.draw.pen_colour = 0;
    clear_screen(g);
    return key;
}
