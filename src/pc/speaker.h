// The PC speaker: port 61h bit 0 gates PIT channel 2, bit 1 passes the output to the speaker;
// port 43h programs the PIT, port 42h loads channel 2's 16-bit divisor (0 means 65,536).
#pragma once

#include <atomic>
#include <cstdint>

struct SpeakerState {
    uint8_t port61 = 0;  // bits 0 (gate) and 1 (data)
    uint32_t divisor = 65536;
    uint8_t pit_mode = 3;
};

class Speaker {
  public:
    static constexpr uint32_t kPitHz = 1193182;
    // Each write says whether the speaker's state changed (the front is then told).
    bool write_61(uint8_t value);
    uint8_t read_61() const;
    bool write_43(uint8_t value);
    bool write_42(uint8_t value);  // low byte, then high byte
    SpeakerState state() const;
    // The console's bell (a refused key in line input): counted, and sounded by the front as it likes.
    void beep();
    uint32_t beep_count() const;

  private:
    std::atomic<uint8_t> port61_{0};
    std::atomic<uint32_t> divisor_{65536};
    std::atomic<uint8_t> pit_mode_{3};
    std::atomic<uint32_t> beeps_{0};
    uint8_t access_ = 3;  // 1 low byte only, 2 high byte only, 3 low then high
    uint8_t pending_low_ = 0;
    bool expect_high_ = false;
};
