// The PC speaker: the engine drone and gun rattle driven from the timer tick, and the crash noise.
#pragma once

#include <cstdint>

struct Game;

namespace port {
inline constexpr uint16_t kSpeaker = 0x61;  // bit 0 gates timer channel 2, bit 1 is the speaker data
inline constexpr uint16_t kTimerChannel2 = 0x42;
inline constexpr uint16_t kTimerControl = 0x43;
}  // namespace port

inline constexpr uint8_t kTimerTickVector = 0x1C;

// Points the timer-tick vector at tick_handler for this game; the previous vector is not kept.
void install_tick_hook(Game& g);
// One timer tick: starts the tone when asked and cuts it one tick later while the guns fire.
void tick_handler(Game& g);
// Gate and speaker data off.
void speaker_off(Game& g);
// The crash sound: 96 random clicks (silent and immediate with sound off); leaves the drone off.
void noise_burst(Game& g);
