#include "host/sdl/tick_thread.h"

#include "host/common/pc_clock.h"
#include "host/common/period_machine.h"
#include "pc/pc.h"

namespace {
constexpr uint64_t kBehindLimit = 20;  // ticks; after a longer stall (a suspended machine) the count jumps on
constexpr std::chrono::milliseconds kHeldCheck{20};
}  // namespace

TickThread::TickThread(Pc& pc, const PcClock& clock) : pc_(pc), clock_(clock) {
    program_runs_.lock();
    thread_ = std::thread([this] { run(); });
}

TickThread::~TickThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    program_runs_.unlock();
}

// With program_runs_ held. A tick the PC cannot take now (the program has interrupts off) stays due.
void TickThread::run_due() {
    const uint64_t due = due_.load(std::memory_order_acquire);
    if (due - run_ > kBehindLimit) run_ = due - kBehindLimit;
    while (run_ != due && pc_.try_timer_tick()) ++run_;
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
        due_.fetch_add(1, std::memory_order_release);
        if (program_runs_.try_lock()) {  // the program waits in the front: the tick runs now
            run_due();
            program_runs_.unlock();
        }
        ++next;
        const uint64_t current = period_machine::ticks_before(time_of_day());
        if (current > next + kBehindLimit) next = current;
    }
}
