/*
 * Sets up one mission and runs its frames until one reports that the menu follows. Counters are
 * cleared before the player picks the mission, and Esc at that point returns before the view or
 * the tick hook is set up.
 */
#include "shell/start_mission.h"

#include "career/mission_screen.h"
#include "career/roster.h"
#include "game/game.h"
#include "gfx/display.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "shell/main_menu.h"
#include "shell/mission_loop.h"
#include "view/set_up_view.h"

namespace {

void reset_mission_counters(Game& g) {
    CombatState& c = g.world.combat;
    MissionState& m = g.career.mission;
    // The pilot's total carries on from his record, while the counts for this mission start at 0.
    c.pilot_kills = current_pilot_record(g).kills;
    c.mission_kills = 0;
    c.friendly_lost = 0;
    c.friendly_hits = 0;
    c.balloons_destroyed = 0;
    g.platform.quit_requested = 0;
    m.mission_over = 0;
    m.mission_over_timer = 0;
    m.mission_success = 0;
    g.shell.in_mission = 1;
}

}  // namespace

void start_mission(Game& g) {
    reset_mission_counters(g);
    if (mission_screen(g) == kEscKey) {
        confirm_exit(g);
        return;
    }
    g.platform.fire_pressed = 0;  // the key that chose the mission is no shot
    g.gfx.draw.pen_colour = 0;
    clear_screen(g);
    set_up_view(g);
    // read_frame_controls adds one before the frame is simulated, so the first frame runs as
    // number 1.
    g.shell.frame_count = 0;
    install_tick_hook(g);
    g.platform.engine_sound_on = 1;
    g.platform.sound_restart = 1;
    while (run_frame(g) == FrameEnd::kFlyOn) {
    }
}
