#include "host/sdl/tick_thread.h"

#include "host/common/period_machine.h"
#include "host/sdl/steady_time.h"
#include "pc/pc.h"

namespace {
constexpr uint64_t kBehindLimit = 20;  // ticks; after a longer stall (a suspended machine) the count jumps on
}

TickThread::TickThread(int64_t offset_ns, std::function<void()> wake)
    : offset_ns_(offset_ns), wake_program_(std::move(wake)), thread_([this] { run(); }) {}

TickThread::~TickThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void TickThread::run_due(Pc& pc) {
    const uint64_t due = due_.load(std::memory_order_acquire);
    // A program that was away longer than the limit (a suspended machine) does not catch up every tick.
    if (due - run_ > kBehindLimit) run_ = due - kBehindLimit;
    for (; run_ != due; ++run_) pc.timer_tick();
}

void TickThread::run() {
    auto time_of_day = [this] {
        return static_cast<uint64_t>(static_cast<int64_t>(steady_ns()) + offset_ns_);
    };
    uint64_t next = period_machine::ticks_before(time_of_day()) + 1;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        const uint64_t due_ns = period_machine::tick_time_ns(next);
        const uint64_t now = time_of_day();
        if (now < due_ns) {
            const auto wait = std::chrono::nanoseconds(due_ns - now);
            wake_.wait_for(lock, wait, [this] { return stop_; });
            continue;
        }
        due_.fetch_add(1, std::memory_order_release);
        wake_program_();
        ++next;
        const uint64_t current = period_machine::ticks_before(time_of_day());
        if (current > next + kBehindLimit) next = current;
    }
}
