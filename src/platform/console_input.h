// DOS console input without waiting (06h), with the "a key was there" answer that DOS gives beside the code.
#pragma once

#include <cstdint>

class Pc;

struct ConsoleInput {
    bool key;      // false: nothing was waiting
    uint8_t code;  // 0 with key set: the first half of an extended key, whose scan code the next call gives
};

ConsoleInput direct_console_input(Pc& pc);
