#include "platform/console_input.h"

#include "pc/pc.h"

// The emulated service answers only with the code, 0 both for "no key" and for the first half of an
// extended key. The front is given its chance to type before the call, so a 0 taken from a waiting key
// is known to be an extended key.
ConsoleInput direct_console_input(Pc& pc) {
    if (pc.keyboard.empty() && !pc.close_requested()) pc.host.keyboard_empty(pc);
    const bool waiting = !pc.keyboard.empty();
    const uint8_t code = pc.dos_direct_console_input();
    return {waiting || code != 0, code};
}
