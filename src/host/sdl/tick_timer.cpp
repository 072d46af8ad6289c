/*
 * Counts the PC clock's timer ticks by number and runs the due ones on the calling thread; next_
 * is the first not yet run.
 */
#include "host/sdl/tick_timer.h"

#include "host/common/period_machine.h"
#include "host/sdl/pc_clock.h"
#include "pc/pc.h"

namespace {
constexpr uint64_t kBehindLimit = 20;  // ticks; after a longer stall (a suspended machine) the count jumps on
}

TickTimer::TickTimer(const PcClock& clock)
    : clock_(clock), next_(period_machine::ticks_before(clock.now_ns()) + 1) {}

void TickTimer::run_due(Pc& pc) {
    const uint64_t passed = period_machine::ticks_before(clock_.now_ns());
    // With next_ at 50 and passed at 100, next_ jumps to 80 and ticks 80 to 100 run.
    if (passed > next_ + kBehindLimit) next_ = passed - kBehindLimit;
    for (; next_ <= passed; ++next_) pc.timer_tick();
}

std::optional<uint64_t> TickTimer::next_due_in_ns() const {
    if (clock_.held()) return std::nullopt;
    const uint64_t now = clock_.now_ns(), due = period_machine::tick_time_ns(next_);
    return due > now ? due - now : 0;
}
