/*
 * Pairs the code with DOS's key-waiting answer, since 0 alone is ambiguous.
 */
#include "platform/console_input.h"

#include "pc/pc.h"

ConsoleInput direct_console_input(Pc& pc) {
    uint8_t code = 0;
    const bool waiting = pc.dos_direct_console_input(code);
    return {waiting, code};
}
