// The pace of a period machine, for the fronts that show the game in real time.
#pragma once

#include <cstdint>

#include "host/common/period_machine.h"

// When a mission frame finished at now_ns is due on the screen, at one frame each period_ns, the previous
// frame having been due at previous_due_ns. A frame late by less than a period is due at once and the pace
// keeps its step; after a longer gap (the first frame, a pause, a question) the pace starts again from now.
constexpr uint64_t next_frame_due(uint64_t previous_due_ns, uint64_t now_ns, uint64_t period_ns) {
    const uint64_t next = previous_due_ns + period_ns;
    if (next + period_ns > now_ns && next <= now_ns + period_ns) return next;
    return now_ns;
}

// When a step of a timed effect (the crash's flashes) shown at now_ns has had its time: each keeps its
// step whatever the mission's pace, and a run of them keeps to one schedule (previous_end_ns 0: none yet).
constexpr uint64_t next_effect_end(uint64_t previous_end_ns, uint64_t now_ns) {
    constexpr uint64_t kStep = period_machine::kEffectFrameNs;
    return previous_end_ns != 0 && now_ns < previous_end_ns + kStep ? previous_end_ns + kStep
                                                                    : now_ns + kStep;
}
