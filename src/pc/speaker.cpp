/*
 * Decodes port writes into gate bits, counter mode and divisor, which state gathers for a reader.
 * A write to 43h decides how the following bytes to 42h are combined, and each write function
 * returns whether there is something new to report.
 */
#include "pc/speaker.h"

bool Speaker::write_61(uint8_t value) {
    const uint8_t bits = value & 0x03;
    return port61_.exchange(bits) != bits;
}

uint8_t Speaker::read_61() const {
    return port61_.load();
}

bool Speaker::write_43(uint8_t value) {
    if ((value >> 6) != 2) return false;  // only channel 2 drives the speaker
    const uint8_t access = (value >> 4) & 3;
    if (access == 0) return false;  // a counter latch changes nothing
    access_ = access;
    // A new control word drops a half-finished pair, so the next byte counts as the low one.
    expect_high_ = false;
    uint8_t mode = (value >> 1) & 7;
    if (mode >= 6) mode -= 4;  // 6 and 7 are 2 and 3
    pit_mode_.store(mode);
    return true;
}

bool Speaker::write_42(uint8_t value) {
    uint16_t count;
    // A stored 65536 masks back to 0, its register form, before one half is replaced.
    const uint32_t current = divisor_.load() & 0xFFFF;
    if (access_ == 1) {
        count = static_cast<uint16_t>((current & 0xFF00) | value);
    } else if (access_ == 2) {
        count = static_cast<uint16_t>((current & 0x00FF) | (value << 8));
    } else if (!expect_high_) {
        // The low byte waits for its partner: A9h then 04h gives 04A9h, or 1193.
        pending_low_ = value;
        expect_high_ = true;
        return false;
    } else {
        count = static_cast<uint16_t>(pending_low_ | (value << 8));
        expect_high_ = false;
    }
    divisor_.store(count == 0 ? 65536u : count);
    return true;
}

SpeakerState Speaker::state() const {
    SpeakerState s;
    s.port61 = port61_.load();
    s.divisor = divisor_.load();
    s.pit_mode = pit_mode_.load();
    return s;
}

void Speaker::beep() {
    beeps_.fetch_add(1);
}
uint32_t Speaker::beep_count() const {
    return beeps_.load();
}
