// The PC speaker through Web Audio. Browsers start sound only after the player's first key or click, so
// the page opens the sound then; from then on the front hands the speaker's timestamped changes here and
// the synthesizer's samples go to the page's audio worklet in small blocks, each covering the time up to
// the moment it is made. The worklet keeps a little in hand, so the sound plays a fixed latency behind.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/common/speaker_synth.h"

class WebSpeaker {
  public:
    // More due at once than this (the tab was in the background) is skipped rather than played late.
    static constexpr uint64_t kLongestBlockNs = 250'000'000;

    // The speaker's state from host time now_ns on (a console bell when `bell` is set); nothing before
    // the sound starts.
    void change(uint64_t now_ns, const SpeakerState& state, bool bell = false);
    // Makes the sound up to now_ns and hands it to the page. `state` is the speaker's present state, the
    // first one heard when the sound has just started.
    void play_until(uint64_t now_ns, const SpeakerState& state);

  private:
    std::unique_ptr<SpeakerSynth> synth_;
    uint64_t origin_ns_ = 0;  // host time of the synthesizer's time 0
    std::vector<int16_t> block_;
};
