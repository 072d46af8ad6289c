/*
 * Writes the keyboard, joystick, view and sound state to a dump, each value under its member's
 * name. The clock values are nested in an object of their own, so begin_object and end_object must
 * stay paired around them.
 */
#include "platform/platform_state.h"

#include "shell/state_dump.h"

void dump_state(const PlatformState& state, StateDump& dump) {
    const ClockSnapshot& clock = state.clock_snapshot;
    dump.begin_object("clock_snapshot");
    dump.field("delay_seconds", clock.delay_seconds);
    dump.field("clock_hour", clock.clock_hour);
    dump.field("clock_minute", clock.clock_minute);
    dump.field("clock_second", clock.clock_second);
    dump.field("clock_hundredths", clock.clock_hundredths);
    dump.end_object();

    dump.field("nav_scan", state.nav_scan);
    dump.field("fkey_scan", state.fkey_scan);
    dump.field("quit_requested", state.quit_requested);
    dump.field("joystick_centre_x", state.joystick_centre_x);
    dump.field("joystick_centre_y", state.joystick_centre_y);
    dump.field("joystick_threshold", state.joystick_threshold);
    dump.field("look_direction", state.look_direction);
    dump.field("look_angle", state.look_angle);
    dump.field("outside_view", state.outside_view);
    dump.field("chase_zoom", state.chase_zoom);
    // From here on the members are atomics, loaded one by one into plain values. The loads are
    // separate, so together they are not a snapshot of a single instant.
    dump.field("fire_pressed", state.fire_pressed.load());
    dump.field("sound_enabled", state.sound_enabled.load());
    dump.field("engine_sound_on", state.engine_sound_on.load());
    dump.field("sound_restart", state.sound_restart.load());
    dump.field("tone_end_tick", state.tone_end_tick.load());
}
