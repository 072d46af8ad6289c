#include "host/common/speaker_synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kNsPerSecond = 1e9;
constexpr double kBellHz = 896.0;         // the BIOS bell's pitch
constexpr double kBellNs = 0.2 * 1e9;     // and its length
constexpr double kDcCutoffHz = 8.0;       // keeps the drone's low buzz, removes the cone's offset
constexpr double kLowpassHz = 7000.0;     // softens the clicks like a small speaker
constexpr double kVolume = 0.25 * 32767;  // a full swing of the cone at a comfortable level
constexpr double kPi = 3.14159265358979323846;

// Time spent in the high half of a square wave of period p within [0, t).
double square_high_time(double t, double p) {
    if (t <= 0) return 0;
    const double periods = std::floor(t / p);
    return periods * p / 2 + std::min(t - periods * p, p / 2);
}

bool gate_on(const SpeakerState& s) {
    return (s.port61 & 1) != 0;
}
bool data_on(const SpeakerState& s) {
    return (s.port61 & 2) != 0;
}
bool square_mode(const SpeakerState& s) {
    return (s.pit_mode & 3) == 3;  // modes 3 and 7
}
}  // namespace

SpeakerSynth::SpeakerSynth(int sample_rate)
    : rate_(sample_rate),
      dc_pole_(1.0 - 2 * kPi * kDcCutoffHz / sample_rate),
      lowpass_pole_(std::exp(-2 * kPi * kLowpassHz / sample_rate)) {}

uint64_t SpeakerSynth::position_ns() const {
    return samples_ * 1'000'000'000ull / static_cast<uint64_t>(rate_);
}

void SpeakerSynth::add(const SpeakerChange& change) {
    if (pending_count_ == kMaxPending) {
        apply(pending_[pending_head_], static_cast<double>(position_ns()));
        pending_head_ = (pending_head_ + 1) % kMaxPending;
        --pending_count_;
    }
    // Two threads may hand in their changes out of time order: each goes in at its time, so that the
    // latest state is the one that lasts.
    size_t at = pending_count_;
    while (at > 0 && pending_[(pending_head_ + at - 1) % kMaxPending].time_ns > change.time_ns) {
        pending_[(pending_head_ + at) % kMaxPending] = pending_[(pending_head_ + at - 1) % kMaxPending];
        --at;
    }
    pending_[(pending_head_ + at) % kMaxPending] = change;
    ++pending_count_;
}

void SpeakerSynth::apply(const SpeakerChange& change, double at_ns) {
    if (change.bell) {
        bell_start_ns_ = at_ns;
        bell_end_ns_ = at_ns + kBellNs;
        return;
    }
    const SpeakerState& s = change.state;
    const bool restarts =
        (gate_on(s) && !gate_on(state_)) || s.divisor != state_.divisor || s.pit_mode != state_.pit_mode;
    if (restarts) phase_start_ns_ = at_ns;
    state_ = s;
}

double SpeakerSynth::high_time(double from, double to) const {
    double high = 0;
    if (data_on(state_)) {
        if (gate_on(state_) && square_mode(state_)) {
            const double period = state_.divisor * kNsPerSecond / Speaker::kPitHz;
            high = square_high_time(to - phase_start_ns_, period) -
                   square_high_time(from - phase_start_ns_, period);
        } else {
            high = to - from;  // the timer's output stays high while its gate is off
        }
    }
    const double bell_from = std::max(from, bell_start_ns_), bell_to = std::min(to, bell_end_ns_);
    if (bell_to > bell_from) {
        const double period = kNsPerSecond / kBellHz;
        high += square_high_time(bell_to - bell_start_ns_, period) -
                square_high_time(bell_from - bell_start_ns_, period);
    }
    return std::min(high, to - from);
}

int16_t SpeakerSynth::filter(double level) {
    dc_output_ = level - dc_input_ + dc_pole_ * dc_output_;
    dc_input_ = level;
    lowpass_ = (1 - lowpass_pole_) * dc_output_ + lowpass_pole_ * lowpass_;
    return static_cast<int16_t>(std::lround(std::clamp(lowpass_ * kVolume, -32767.0, 32767.0)));
}

void SpeakerSynth::render(int16_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const double start = static_cast<double>(position_ns());
        ++samples_;
        const double end = static_cast<double>(position_ns());
        double at = start, high = 0;
        while (pending_count_ > 0 && static_cast<double>(pending_[pending_head_].time_ns) < end) {
            const double when = std::max(at, static_cast<double>(pending_[pending_head_].time_ns));
            high += high_time(at, when);
            apply(pending_[pending_head_], when);
            at = when;
            pending_head_ = (pending_head_ + 1) % kMaxPending;
            --pending_count_;
        }
        high += high_time(at, end);
        out[i] = filter(high / (end - start));
    }
}
