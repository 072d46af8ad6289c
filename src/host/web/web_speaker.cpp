#include "host/web/web_speaker.h"

// In web_library.js: the sample rate once the sound runs (0 before), and the samples to play next.
extern "C" {
int aero_web_audio_rate();
void aero_web_audio_play(const int16_t* samples, int count);
}

void WebSpeaker::change(uint64_t now_ns, const SpeakerState& state, bool bell) {
    if (!synth_) return;
    synth_->add(SpeakerChange{now_ns > origin_ns_ ? now_ns - origin_ns_ : 0, state, bell});
}

void WebSpeaker::play_until(uint64_t now_ns, const SpeakerState& state) {
    const int rate = aero_web_audio_rate();
    if (rate <= 0) return;
    if (!synth_ || synth_->sample_rate() != rate) {
        synth_ = std::make_unique<SpeakerSynth>(rate);
        origin_ns_ = now_ns;
        synth_->add(SpeakerChange{0, state, false});
    }
    const uint64_t position = synth_->position_ns();
    const uint64_t due_ns = now_ns > origin_ns_ ? now_ns - origin_ns_ : 0;
    if (due_ns <= position) return;
    if (due_ns - position > kLongestBlockNs) {
        origin_ns_ = now_ns - position;  // the time in between is passed over in silence
        return;
    }
    const auto count = static_cast<size_t>((due_ns - position) * static_cast<uint64_t>(rate) / 1'000'000'000);
    if (count == 0) return;
    block_.resize(count);
    synth_->render(block_.data(), count);
    aero_web_audio_play(block_.data(), static_cast<int>(count));
}
