#include "shell/mission_loop.h"

#include "career/book_mission.h"
#include "career/crash.h"
#include "career/dialogs.h"
#include "career/enlist_screen.h"
#include "career/mission_over.h"
#include "career/roster.h"
#include "game/game.h"
#include "game/world_state.h"
#include "gfx/display.h"
#include "gfx/text.h"
#include "platform/clock.h"
#include "platform/flight_keys.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "shell/exit_to_dos.h"
#include "sim/bullets.h"
#include "sim/burning.h"
#include "sim/flak.h"
#include "sim/flight_model.h"
#include "sim/guns.h"
#include "sim/object_motion.h"
#include "sim/opponents.h"
#include "sim/smoke.h"
#include "view/compose_view.h"
#include "view/set_up_view.h"
#include "view/view_keys.h"

namespace {

// The banner shows over the last 32 frames of the mission-over countdown.
constexpr uint16_t kBannerFrames = 32;

void silence_engine(Game& g) {
    g.platform.engine_sound_on = 0;
    speaker_off(g);
}

// A mission flown with nobody on the roster is booked into the empty first slot; the booking is not
// kept there, so the next pilot enlisted into that slot starts with no medals.
void forget_booking_without_pilot(Game& g) {
    if (g.career.pilot_count == 0) delete_current_pilot(g);
}

// A crash has been decided: book it, take a dead or captured pilot off the roster and save it; an
// empty roster is refilled before the menu.
void end_after_crash(Game& g) {
    silence_engine(g);
    book_mission(g);
    if (g.shell.mission_result != 3) delete_current_pilot(g);  // 3: landed alive on his own side
    forget_booking_without_pilot(g);
    save_roster(g);
    if (g.career.pilot_count == 0) enlist_screen(g);
}

// The countdown has run out: book the mission and save the roster.
void end_mission_over(Game& g) {
    silence_engine(g);
    book_mission(g);
    forget_booking_without_pilot(g);
    save_roster(g);
}

void draw_mission_over_banner(Game& g) {
    const MissionState& m = g.career.mission;
    if (m.mission_over_timer == 0 || m.mission_over_timer > kBannerFrames) return;
    DrawState& d = g.gfx.draw;
    d.pen_colour = g.gfx.display.text_colour;
    d.cursor_y = 8;
    draw_text_centred(g, "MISSION OVER");
    d.cursor_y = 16;
    draw_text_centred(g, mission_over_reasons[m.mission_over_message]);
}

}  // namespace

FrameEnd read_frame_controls(Game& g) {
    PlatformState& p = g.platform;
    take_clock_snapshot(g);
    g.shell.frame_count = static_cast<uint16_t>(g.shell.frame_count + 1);
    const CommandKey key = read_command(g);
    if (key.look_chosen) set_up_view(g);
    if (key.code == kEscKey) {
        silence_engine(g);
        if (ask_yes_no(g, exit_question)) exit_to_dos(g);
    }
    if (p.quit_requested) {
        silence_engine(g);
        if (ask_yes_no(g, quit_mission_question)) return FrameEnd::kBackToMenu;
    }
    p.quit_requested = 0;
    flush_keyboard(g);
    if (g.shell.joystick_present) {
        joystick_direction(g, 1);
        if (read_joystick(g, 1, joystick::kButtons) == joystick::kButton1Only) p.fire_pressed = 1;
    }
    if (p.nav_scan != 0) apply_flight_keys(g);
    handle_function_keys(g);
    return FrameEnd::kFlyOn;
}

FrameEnd simulate_frame(Game& g) {
    CombatState& c = g.world.combat;
    PlatformState& p = g.platform;
    if (fly_player(g)) {
        ground_impact(g);
        crash_outcome(g);
    }
    if (g.shell.mission_result != 0) {
        end_after_crash(g);
        return FrameEnd::kBackToMenu;
    }
    if (g.career.mission.mission_over) {
        end_mission_over(g);
        return FrameEnd::kBackToMenu;
    }
    move_objects(g);
    if (c.in_cloud == 0) steer_opponents(g);
    if (p.fire_pressed) {
        fire_player_gun(g);
        p.engine_sound_on = 1;
        speaker_off(g);
        p.sound_restart = 1;
    }
    update_player_bullets(g);
    update_player_bullets(g);
    update_enemy_bullets(g);
    update_enemy_bullets(g);
    if (c.flak_armed) flak_step(g);
    c.flak_armed = 0;
    c.in_cloud = 0;
    return FrameEnd::kFlyOn;
}

void draw_frame(Game& g) {
    compose_view(g);
    // Fires burn down and smoke puffs grow once the frame's picture is made: they show next frame.
    burning_step(g);
    smoke_step(g);
    present_frame(g);
    draw_mission_over_banner(g);
}

void finish_frame(Game& g) {
    g.platform.fire_pressed = 0;
    check_mission_over(g);
    g.pc.host.mission_frame_done(g.pc);
}

FrameEnd run_frame(Game& g) {
    if (read_frame_controls(g) == FrameEnd::kBackToMenu) return FrameEnd::kBackToMenu;
    if (simulate_frame(g) == FrameEnd::kBackToMenu) return FrameEnd::kBackToMenu;
    draw_frame(g);
    finish_frame(g);
    return FrameEnd::kFlyOn;
}
