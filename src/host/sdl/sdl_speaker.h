// The PC speaker through the sound card. The program (and the ticks it runs) push timestamped changes into a
// lock-free queue; the audio callback takes them, places them a fixed latency behind real time and
// synthesizes the sound. Nothing else is shared between them.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "host/common/lock_free_queue.h"
#include "host/common/speaker_synth.h"

class SdlSpeaker {
  public:
    // How far behind the changes the sound plays: a little more than two callback blocks, so that every
    // change of a block is known before the block is made.
    static constexpr uint64_t kLatencyNs = 60'000'000;
    static constexpr uint64_t kResyncNs = 40'000'000;  // drift beyond this puts the timeline right again

    SdlSpeaker() = default;
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;
    ~SdlSpeaker();

    // False (with the reason) when no sound device opens; the program then runs silent.
    bool open(std::string& error);
    void close();
    // On any thread: the speaker's state from now on (a console bell when `bell` is set).
    void change(uint64_t now_ns, const SpeakerState& state, bool bell = false);
    // 0..100; 70 is the speaker's natural level. Takes effect at the next block.
    void set_volume(int percent);
    // Silent while held (the device stops asking for sound); afterwards the sound goes on.
    void hold(bool held);
    bool playing() const;

  private:
    static void callback(void* self, Uint8* stream, int bytes);
    void fill(int16_t* out, size_t count);

    SDL_AudioDeviceID device_ = 0;
    std::atomic<int> gain_256_{256};            // the volume as a factor in 256ths
    LockFreeQueue<SpeakerChange, 4096> queue_;  // times on the host's steady clock
    // Touched only by the callback once the device runs.
    std::unique_ptr<SpeakerSynth> synth_;
    bool started_ = false;
    int64_t origin_ns_ = 0;  // host time of the synthesizer's time 0
};
