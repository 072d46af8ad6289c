// How fast the machine the game was made for ran: the fronts let its time pass.
#pragma once

#include <cstdint>

#include "pc/speaker.h"

namespace period_machine {

// The crash noise's 96 pauses of 12,288 counting-loop iterations last about 1.5 s on such a machine.
constexpr uint64_t busy_wait_ns(uint64_t loop_iterations) {
    return loop_iterations * 1'500'000'000ull / (96ull * 12'288);
}

// A whole-screen flash of the crash took such a machine about a tenth of a second to draw.
constexpr uint64_t kEffectFrameNs = 100'000'000;

// The timer tick: 65,536 counts of the 1,193,182 Hz timer (about 18.2065 a second). The products need
// more than 64 bits.
__extension__ using Wide = unsigned __int128;
constexpr Wide kNsTimesRatePerTick = Wide{65536} * 1'000'000'000;
// Ticks wholly passed at time_ns (counted from midnight of the first day).
constexpr uint64_t ticks_before(uint64_t time_ns) {
    return static_cast<uint64_t>(Wide{time_ns} * Speaker::kPitHz / kNsTimesRatePerTick);
}
// The time of tick number n, rounded up to a whole nanosecond.
constexpr uint64_t tick_time_ns(uint64_t n) {
    return static_cast<uint64_t>((Wide{n} * kNsTimesRatePerTick + Speaker::kPitHz - 1) / Speaker::kPitHz);
}
static_assert(ticks_before(1'000'000'000) == 18 && ticks_before(tick_time_ns(1'573'040)) == 1'573'040 &&
              ticks_before(tick_time_ns(1'573'040) - 1) == 1'573'039);

// Joystick readings: a stick at rest reads kStickCentre port reads; full deflection is kStickRange further
// either way, so the game's default threshold of 48 leaves about a fifth of the travel as a dead zone.
constexpr int kStickCentre = 256;
constexpr int kStickRange = 224;
constexpr uint16_t stick_reading(double deflection) {  // -1 .. 1
    const double d = deflection < -1 ? -1 : deflection > 1 ? 1 : deflection;
    return static_cast<uint16_t>(kStickCentre + static_cast<int>(d * kStickRange + (d < 0 ? -0.5 : 0.5)));
}

}  // namespace period_machine
