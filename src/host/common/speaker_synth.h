// Turns the speaker's timestamped changes into sound: the cone follows port 61h bit 1 and the timer's
// output (a square wave while bit 0 gates the timer in mode 3, held high while the gate is off), each
// sample the exact average of that level over its time (so edges are band-limited), then a DC blocker
// and a gentle low-pass. The console bell is a short tone of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pc/speaker.h"

struct SpeakerChange {
    uint64_t time_ns = 0;  // on the synthesizer's clock: 0 is its first sample
    SpeakerState state{};
    bool bell = false;  // a console bell instead of a change of state
};

class SpeakerSynth {
  public:
    static constexpr size_t kMaxPending = 4096;
    explicit SpeakerSynth(int sample_rate);

    // A change from time_ns on, in time order among those still waiting; one earlier than the samples
    // already made takes effect at the next sample. When too many wait, the oldest takes effect at once.
    void add(const SpeakerChange& change);
    // The next `count` samples.
    void render(int16_t* out, size_t count);
    // The time of the next sample to be made.
    uint64_t position_ns() const;
    int sample_rate() const { return rate_; }

  private:
    void apply(const SpeakerChange& change, double at_ns);
    double high_time(double from_ns, double to_ns) const;  // time the cone is out within [from, to)
    int16_t filter(double level);

    int rate_;
    double dc_pole_;
    double lowpass_pole_;
    uint64_t samples_ = 0;
    SpeakerState state_{};
    double phase_start_ns_ = 0;  // when the timer's square wave last started from its high half
    double bell_start_ns_ = 0;
    double bell_end_ns_ = 0;
    std::array<SpeakerChange, kMaxPending> pending_{};
    size_t pending_head_ = 0;
    size_t pending_count_ = 0;
    double dc_input_ = 0;
    double dc_output_ = 0;
    double lowpass_ = 0;
};
