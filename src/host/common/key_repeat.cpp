/*
 * Turns one held key into timed repeats: pressed sets the first deadline, and due counts those
 * passed and moves next_ns_ beyond now.
 */
#include "host/common/key_repeat.h"

#include <algorithm>

void KeyRepeat::pressed(PcKeyPress key, uint64_t now_ns, uint64_t delay_ns, uint64_t period_ns) {
    held_ = key;
    next_ns_ = now_ns + delay_ns;
    period_ns_ = period_ns;
}

void KeyRepeat::set_period(uint64_t period_ns, uint64_t now_ns) {
    if (!held_ || period_ns == period_ns_) return;
    // The pending repeat may come sooner but never later; a longer period counts from the one
    // after it.
    next_ns_ = std::min(next_ns_, now_ns + period_ns);
    period_ns_ = period_ns;
}

void KeyRepeat::released(PcKey key) {
    if (held_ && held_->key.scan == key.scan && held_->key.keypad == key.keypad) held_.reset();
}

int KeyRepeat::due(uint64_t now_ns) {
    if (!held_) return 0;
    int n = 0;
    while (next_ns_ <= now_ns) {
        ++n;
        next_ns_ += period_ns_;
    }
    return n;
}

std::optional<uint64_t> KeyRepeat::next_ns() const {
    if (!held_) return std::nullopt;
    return next_ns_;
}
