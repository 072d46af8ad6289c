/*
 * Gives a time of day by adding a signed offset to the steady clock, so once constructed it does
 * not follow changes of the system's clock. Holding freezes the reading and releasing works out a
 * new offset; the mutex guards the three fields those steps share.
 */
#include "host/common/pc_clock.h"

#include <chrono>
#include <ctime>

#include "host/common/steady_time.h"

namespace {

// The local time of day now, in nanoseconds since midnight.
uint64_t local_time_of_day_ns() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto fraction = duration_cast<nanoseconds>(now - system_clock::from_time_t(seconds)).count();
    return static_cast<uint64_t>((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1'000'000'000 +
           static_cast<uint64_t>(fraction);
}

}  // namespace

PcClock::PcClock() : PcClock(local_time_of_day_ns()) {}

PcClock::PcClock(uint64_t time_of_day_ns)
    : offset_ns_(static_cast<int64_t>(time_of_day_ns) - static_cast<int64_t>(steady_ns())) {}

uint64_t PcClock::now_ns() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (held_) return held_at_;
    return static_cast<uint64_t>(static_cast<int64_t>(steady_ns()) + offset_ns_);
}

void PcClock::hold() {
    std::lock_guard<std::mutex> lock(mutex_);
    // A second hold keeps the first held_at_. Holds do not nest: one release ends them.
    if (held_) return;
    held_at_ = static_cast<uint64_t>(static_cast<int64_t>(steady_ns()) + offset_ns_);
    held_ = true;
}

void PcClock::release() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!held_) return;
    // Held at 50 s and released when the steady clock reads 27 s, the offset becomes 23 s, so the
    // time goes on from 50.
    offset_ns_ = static_cast<int64_t>(held_at_) - static_cast<int64_t>(steady_ns());
    held_ = false;
}

bool PcClock::held() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}
