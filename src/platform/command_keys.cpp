/*
 * Takes at most one waiting key per call and turns it into changes of the shared platform and
 * flight state, plus a code for the caller. A first code of 0 announces an extended key, whose
 * scan code is fetched at once and stored for steering or views. Other keys are folded to capitals
 * and dispatched. Code 0 comes back for several outcomes, so a look key is told apart by
 * look_chosen.
 */
#include "game/game.h"
#include "pc/keyboard.h"
#include "platform/console_input.h"
#include "platform/keyboard.h"
#include "platform/sound.h"

namespace {
constexpr uint16_t kThresholdStep = 8, kThresholdMin = 8, kThresholdMax = 128;
// Stepping up is allowed from 3800 at most, so it never goes beyond 3850.
constexpr uint16_t kThrottleStep = 50, kThrottleTopBeforeStep = 3800;

// An extended key's scan code: cursor and keypad codes steer, function keys
// choose views.
void store_scan_code(PlatformState& p, uint8_t scan_code) {
    // Codes below F1 fit neither test and are dropped.
    if (scan_code > scan::kF10) {
        p.nav_scan = scan_code;
    } else if (scan_code >= scan::kF1) {
        p.fkey_scan = scan_code;
    }
}

// The pause: after a flush, waits for any key and hands back its code as it
// came.
uint8_t pause(Game& g) {
    // Without the flush, a key typed ahead would end the pause at once.
    flush_keyboard(g);
    g.pc.host.game_paused(g.pc, true);
    for (;;) {
        const ConsoleInput input = direct_console_input(g.pc);
        if (input.key) {
            g.pc.host.game_paused(g.pc, false);
            return input.code;
        }
    }
}

uint8_t toggle_sound(Game& g) {
    PlatformState& p = g.platform;
    // The tick handler reads these flags at any moment: it sees them only
    // before or after the whole change.
    const Pc::InterruptsOff interrupts_off(g.pc);
    // All bits flip, so only FFh turns into 0: the flag has to hold 0 or FFh for the toggle to
    // work.
    p.sound_enabled = static_cast<uint8_t>(~p.sound_enabled);
    if (p.sound_enabled == 0) {
        // The tick handler returns early while sound is off, so the tone has to be cut here.
        speaker_off(g);
        p.sound_restart = 1;
        p.engine_sound_on = 0;
        return 0;
    }
    // Makes the next tick program the timer afresh instead of relying on what it was left with.
    p.sound_restart = 1;
    p.engine_sound_on = 1;
    return 'S';
}

CommandKey look_key(Game& g, uint8_t direction, uint8_t key) {
    // Outside a mission's cockpit view the key goes back unchanged, which lets menus use it.
    if (g.platform.outside_view != 0 || g.shell.in_mission != 1) return {key, false};
    g.platform.look_direction = direction;
    g.platform.look_angle = look::kAngle[direction];
    return {0, true};
}
}  // namespace

CommandKey read_command(Game& g) {
    PlatformState& p = g.platform;
    // Cleared on every call, so a steering or view key counts for one call only.
    p.nav_scan = 0;
    p.fkey_scan = 0;
    const ConsoleInput input = direct_console_input(g.pc);
    if (!input.key) return {0, false};
    if (input.code == 0) {
        store_scan_code(p, g.pc.dos_direct_console_input());
        return {0, false};
    }
    uint8_t key = input.code;
    // Codes below 'a' must skip the mask: '-' (2Dh) would turn into 0Dh, the Enter key.
    if (key >= 'a') key &= kFoldCase;  // lower case to capitals; { } | ~ to [ ] \ ^

    uint16_t& throttle = g.world.flight.throttle;
    switch (key) {
        case kEscKey:
            return {kEscKey, false};
        case ' ':
        case '\r':
            p.fire_pressed = 1;
            return {key, false};
        case 'P':
            return {pause(g), false};
        case 'S':
            return {toggle_sound(g), false};
        case '[':
            if (p.joystick_threshold > kThresholdMin) p.joystick_threshold -= kThresholdStep;
            return {key, false};
        case ']':
            if (p.joystick_threshold < kThresholdMax) p.joystick_threshold += kThresholdStep;
            return {key, false};
        case '-':
            // The test keeps the unsigned throttle from wrapping below 0.
            if (throttle >= kThrottleStep) throttle -= kThrottleStep;
            return {key, false};
        case '+':
        case '=':
            if (throttle <= kThrottleTopBeforeStep) throttle += kThrottleStep;
            return {key, false};
        case '8':
        case 'W':
            return look_key(g, look::kFront, key);
        case '6':
        case 'D':
            return look_key(g, look::kRight, key);
        case '2':
        case 'X':
            return look_key(g, look::kBack, key);
        case '4':
        case 'A':
            return look_key(g, look::kLeft, key);
        default:
            return {0, false};
    }
}

uint8_t read_command_key(Game& g) {
    return read_command(g).code;
}
