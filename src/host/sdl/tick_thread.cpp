#include "host/sdl/tick_thread.h"

#include "host/common/pc_clock.h"
#include "host/common/period_machine.h"
#include "pc/pc.h"

namespace {
constexpr uint64_t kBehindLimit = 20;  // ticks; after a longer stall (a suspended machine) the count jumps on
constexpr std::chrono::milliseconds kHeldCheck{20};
}  // namespace

TickThread::TickThread(Pc& pc, const PcClock& clock) : pc_(pc), clock_(clock), thread_([this] { run(); }) {}

TickThread::~TickThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void TickThread::run() {
    auto time_of_day = [this] { return clock_.now_ns(); };
    uint64_t next = period_machine::ticks_before(time_of_day()) + 1;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        const uint64_t due_ns = period_machine::tick_time_ns(next);
        const uint64_t now = time_of_day();
        if (clock_.held()) {  // the PC's time stands still: look again now and then
            wake_.wait_for(lock, kHeldCheck, [this] { return stop_; });
            continue;
        }
        if (now < due_ns) {
            const auto wait = std::chrono::nanoseconds(due_ns - now);
            wake_.wait_for(lock, wait, [this] { return stop_; });
            continue;
        }
        lock.unlock();
        pc_.timer_tick();
        lock.lock();
        ++next;
        const uint64_t current = period_machine::ticks_before(time_of_day());
        if (current > next + kBehindLimit) next = current;
    }
}
