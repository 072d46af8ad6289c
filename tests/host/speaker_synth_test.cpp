#include "host/common/speaker_synth.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {
constexpr int kRate = 44100;
constexpr uint64_t kMs = 1'000'000;

std::vector<int16_t> render(std::vector<SpeakerChange> changes, size_t samples) {
    SpeakerSynth synth(kRate);
    for (const auto& c : changes) synth.add(c);
    std::vector<int16_t> out(samples);
    synth.render(out.data(), out.size());
    return out;
}

SpeakerState tone(uint32_t divisor) {
    return SpeakerState{3, divisor, 3};
}
}  // namespace

TEST(SpeakerSynth, SilenceIsZero) {
    const auto out = render({}, 4410);
    for (const int16_t s : out) ASSERT_EQ(s, 0);
}

TEST(SpeakerSynth, ASquareWaveSoundsAtItsPitchAndSettlesToZeroWhenOff) {
    // 1,193,182 / 2712 = 440 Hz for half a second, then gate and data off.
    const auto out = render({{0, tone(2712)}, {500 * kMs, SpeakerState{0, 2712, 3}}}, kRate);
    int crossings = 0;
    for (size_t i = 1; i < kRate / 2; ++i) crossings += (out[i - 1] < 0) != (out[i] < 0);
    EXPECT_NEAR(crossings, 440, 10);  // two crossings a period over half a second
    int peak = 0;
    for (size_t i = 0; i < kRate / 2; ++i) peak = std::max(peak, std::abs(int{out[i]}));
    EXPECT_GT(peak, 3000);
    EXPECT_LT(peak, 20000);                        // a comfortable level, never clipped
    EXPECT_LT(std::abs(int{out[kRate - 1]}), 40);  // the DC blocker brings it back to rest
}

TEST(SpeakerSynth, ALowDroneKeepsNoOffset) {
    // The engine's 18.2 Hz: the average over whole periods stays near zero.
    const auto out = render({{0, tone(65536)}}, kRate * 2);
    long long sum = 0;
    for (size_t i = kRate; i < out.size(); ++i) sum += out[i];
    EXPECT_LT(std::abs(sum / static_cast<long long>(kRate)), 200);
}

TEST(SpeakerSynth, EdgesBetweenSamplesAreBandLimited) {
    // A click half-way through a sample gives a half step there, not a full one.
    const auto whole = render({{0, SpeakerState{2, 65536, 3}}}, 4);
    const uint64_t half_sample_ns = 1'000'000'000ull / kRate / 2;
    const auto half = render({{half_sample_ns, SpeakerState{2, 65536, 3}}}, 4);
    EXPECT_GT(whole[0], 0);
    EXPECT_NEAR(half[0], whole[0] / 2.0, whole[0] * 0.1);
}

TEST(SpeakerSynth, ChangesHandedInOutOfTimeOrderLeaveTheLaterState) {
    // The tick thread's tone start at 10 ms arrives before the program's switch-off at 5 ms.
    const auto out = render({{10 * kMs, tone(2712)}, {5 * kMs, SpeakerState{0, 2712, 3}}}, kRate / 10);
    int crossings = 0;
    for (size_t i = kRate / 50 + 1; i < out.size(); ++i) crossings += (out[i - 1] < 0) != (out[i] < 0);
    EXPECT_NEAR(crossings, 70, 6);  // 440 Hz from 20 to 100 ms: the tone plays on
}
