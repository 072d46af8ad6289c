/*
 * Trigger copies the stick positions set from outside into countdowns, and each port read takes
 * one step off those still running, so a reader must trigger first and then count its reads.
 */
#include "pc/game_port.h"

namespace {
constexpr uint32_t kNeverDrops = 0xFFFFFFFF;  // an axis with nothing connected
}

void GamePort::set_axis(int axis, uint16_t reads) {
    if (axis >= 0 && axis < 4) axis_[static_cast<size_t>(axis)].store(reads);
}

void GamePort::set_button(int button, bool pressed) {
    if (button >= 0 && button < 4) pressed_[static_cast<size_t>(button)].store(pressed);
}

void GamePort::trigger() {
    for (size_t i = 0; i < 4; ++i) {
        const uint16_t reads = axis_[i].load();
        remaining_[i] = reads == 0 ? kNeverDrops : reads;
    }
}

uint8_t GamePort::read() {
    uint8_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        // An axis set to 3 reads 1 three times, then 0 until the next trigger.
        if (remaining_[i] == 0) continue;
        value |= static_cast<uint8_t>(1u << i);
        if (remaining_[i] != kNeverDrops) --remaining_[i];
    }
    for (size_t i = 0; i < 4; ++i) {
        if (!pressed_[i].load()) value |= static_cast<uint8_t>(0x10u << i);
    }
    return value;
}
