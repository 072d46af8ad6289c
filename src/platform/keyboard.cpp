/*
 * Polls DOS for single keys and builds the blocking waits by looping over that poll.
 */
#include "platform/keyboard.h"

#include "game/game.h"
#include "platform/console_input.h"
#include "platform/joystick.h"

uint8_t poll_key(Game& g) {
    g.platform.nav_scan = 0;
    return direct_console_input(g.pc).code;
}

void flush_keyboard(Game& g) {
    g.pc.dos_flush_and_direct_input();
}

uint8_t wait_for_answer(Game& g, const char* answers, uint8_t mask) {
    for (;;) {
        // The answers must be in masked form: under kFoldCase 'y' matches 'Y', but '1' (31h)
        // becomes 11h and cannot match '1'.
        const uint8_t key = static_cast<uint8_t>(poll_key(g) & mask);
        if (key == 0) continue;
        for (const char* a = answers; *a; ++a) {
            if (key == static_cast<uint8_t>(*a)) return key;
        }
    }
}

uint8_t wait_key_or_button(Game& g) {
    flush_keyboard(g);
    for (;;) {
        if (g.shell.joystick_present && read_joystick(g, 1, joystick::kButtons) == joystick::kButton1Only) {
            return joystick::kButton1Only;
        }
        const uint8_t code = poll_key(g);
        // An extended key's leading 0 is passed over, so it comes back as its scan code.
        if (code != 0) return code;
    }
}
