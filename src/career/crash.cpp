/*
 * Plays the end of a flight on the ground: flashes and noise, then a picture, the pilot's name and
 * the verdict. crash_outcome widens the clip window, shows the picture for five seconds, lays a
 * text window over it and gets the verdict from crash_fate. It stores that in mission_result and
 * puts the old clip window back after the key. crash_fate works from its arguments alone.
 */
#include "career/crash.h"

#include "career/roster.h"
#include "data/image_areas.h"
#include "game/game.h"
#include "gfx/display.h"
#include "gfx/picture_file.h"
#include "gfx/span_image.h"
#include "gfx/text.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "career/dialogs.h"

namespace {
constexpr int kImpactFlashes = 8;
constexpr int16_t kNoMansLand = 1024;  // a landing this far past the front line is behind enemy lines

struct ClipWindow {
    int16_t left, right, top, bottom;
};

ClipWindow save_clip(const DrawState& d) {
    return {d.clip_left, d.clip_right, d.clip_top, d.clip_bottom};
}
void restore_clip(DrawState& d, ClipWindow c) {
    d.clip_left = c.left;
    d.clip_right = c.right;
    d.clip_top = c.top;
    d.clip_bottom = c.bottom;
}

void show_crash_picture(Game& g) {
    DrawState& d = g.gfx.draw;
    load_until_done(g, [](Game& game) {
        return load_picture_over(game, picture_file::kCrash, game.gfx.display.backdrop_colour, 0);
    });
    // One flag picks both the wreck and its anchor, so they have to change together: wrecks[1]
    // stands at (156, 76), wrecks[0] at (164, 80).
    const bool german = g.shell.player_nation == nation::kGerman;
    d.image_bank = image_area::kDataArea;
    d.cursor_x = german ? 156 : 164;
    d.cursor_y = german ? 76 : 80;
    draw_span_image(g, data_area_pictures.wrecks[german ? 1 : 0]);
}

void write_centred(Game& g, int16_t y, const char* text) {
    g.gfx.draw.cursor_y = y;
    draw_text_centred(g, text);
}
}  // namespace

void ground_impact(Game& g) {
    for (int i = 0; i < kImpactFlashes; ++i) {
        g.gfx.draw.pen_colour = g.gfx.display.text_colour;
        clear_screen(g);
        present_frame(g);
        // Both halves of a flash are presented and reported to the host, so eight flashes make
        // sixteen shown frames.
        g.pc.host.effect_frame_shown(g.pc);
        g.gfx.draw.pen_colour = 0;
        clear_screen(g);
        present_frame(g);
        g.pc.host.effect_frame_shown(g.pc);
    }
    noise_burst(g);
}

uint8_t crash_fate(uint16_t airspeed, int8_t pitch, int16_t pos_x, uint8_t nation_flown) {
    // The first test that holds decides. An airspeed of 128 is still within the limit, while pitch
    // 30 at airspeed 50 is fatal by the second test; the same pitch at 64 goes on to the position
    // test.
    if (airspeed > 128) return 1;
    if (pitch > 24 && airspeed < 64) return 1;
    // The sides mirror each other and the bounds count as captured: at pos_x 1024 a British pilot
    // gets 2 and a German 3, at -1024 the other way round.
    const bool captured = nation_flown == nation::kGerman ? pos_x <= -kNoMansLand : pos_x >= kNoMansLand;
    return captured ? 2 : 3;
}

void crash_outcome(Game& g) {
    DrawState& d = g.gfx.draw;
    const ClipWindow saved = save_clip(d);
    // The full 320 by 200 screen, so that a narrower clip window set by the caller can't cut the
    // picture or the text.
    restore_clip(d, {0, 319, 0, 199});
    show_crash_picture(g);
    present_frame(g);
    wait_seconds(g, 5);

    open_window(g, 8, 92, 311, 136);
    const PilotRecord& pilot = current_pilot_record(g);
    d.cursor_y = 104;
    draw_text_centred_bounded(g, pilot.name.data(), pilot.name.size());

    const PlayerFlight& f = g.world.flight;
    const uint8_t fate = crash_fate(f.airspeed, f.pitch, f.pos_x, g.shell.player_nation);
    d.pen_colour = g.gfx.display.text_colour;
    if (fate == 1) {
        write_centred(g, 112, "DIES IN CRASH");
    } else {
        write_centred(g, 112, "SURVIVES CRASH LANDING");
        if (fate == 2) write_centred(g, 120, "BUT IS CAPTURED BEHIND ENEMY LINES");
    }
    g.shell.mission_result = fate;
    present_frame(g);
    // The prompt's window starts at row 148, below this one and its shadow, which end at 140, so
    // the verdict stays readable.
    press_any_key(g);
    restore_clip(d, saved);
}
