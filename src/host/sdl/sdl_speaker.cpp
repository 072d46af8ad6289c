/*
 * Plays timestamped speaker changes as 16-bit mono sound. open makes the synthesizer while the
 * device is still paused and only then lets the callback run. From there change feeds the queue,
 * and fill, on SDL's audio thread, drains it, renders a block and scales it by the atomic gain.
 */
#include "host/sdl/sdl_speaker.h"

#include <algorithm>

#include "host/common/steady_time.h"

SdlSpeaker::~SdlSpeaker() {
    // The callback uses synth_ and queue_, so the device must go before the members do.
    close();
}

bool SdlSpeaker::open(std::string& error) {
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlSpeaker::callback;
    want.userdata = this;
    // Only the rate may differ from the request; SDL converts the rest, so fill can rely on 16-bit
    // mono.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return false;
    }
    synth_ = std::make_unique<SpeakerSynth>(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlSpeaker::close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void SdlSpeaker::change(uint64_t now_ns, const SpeakerState& state, bool bell) {
    queue_.push(SpeakerChange{now_ns, state, bell});  // a full queue drops the change rather than wait
}

void SdlSpeaker::set_volume(int percent) {
    // Loudness follows about the square of the factor, so equal steps of the setting sound even.
    const int p = std::clamp(percent, 0, 100);
    // 70 gives 256, which is unchanged; 35 gives 64, a quarter; 100 gives 522, about double.
    gain_256_.store(p * p * 256 / (70 * 70));
}

void SdlSpeaker::hold(bool held) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, held ? 1 : 0);
}

bool SdlSpeaker::playing() const {
    return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING;
}

void SdlSpeaker::callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlSpeaker*>(self)->fill(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / 2);
}

void SdlSpeaker::fill(int16_t* out, size_t count) {
    // The block starting now plays what happened kLatencyNs ago.
    const auto wanted_origin =
        static_cast<int64_t>(steady_ns() - kLatencyNs) - static_cast<int64_t>(synth_->position_ns());
    const int64_t drift = wanted_origin - origin_ns_;
    if (!started_ || drift > static_cast<int64_t>(kResyncNs) || drift < -static_cast<int64_t>(kResyncNs)) {
        origin_ns_ = wanted_origin;
        started_ = true;
    }
    SpeakerChange c;
    while (queue_.pop(c)) {
        // With the origin at 940 ms, a change stamped 990 ms lands at 50 ms of synthesizer time;
        // one from before the origin is put at 0.
        const int64_t at = static_cast<int64_t>(c.time_ns) - origin_ns_;
        c.time_ns = at > 0 ? static_cast<uint64_t>(at) : 0;
        synth_->add(c);
    }
    synth_->render(out, count);
    const int gain = gain_256_.load();
    if (gain == 256) return;
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(std::clamp(out[i] * gain / 256, -32767, 32767));
}
