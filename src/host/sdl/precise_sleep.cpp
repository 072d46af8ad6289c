#include "host/sdl/precise_sleep.h"

#include <chrono>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#endif

namespace {

#if defined(__linux__)
// The kernel's own sched_attr (its first version); the C library has no wrapper for it.
struct SchedAttr {
    uint32_t size = sizeof(SchedAttr);
    uint32_t policy = 0;
    uint64_t flags = 0;
    int32_t nice = 0;
    uint32_t priority = 0;
    uint64_t runtime = 0;  // for the fair classes: the slice asked for (kernels from 6.12 on; 0.1-100 ms)
    uint64_t deadline = 0;
    uint64_t period = 0;
};
// The shortest the kernel grants (its default is 3 ms): with a program that never sleeps on the same core, a
// frame's wake-up then comes within a few tens of microseconds rather than after up to that program's slice.
constexpr uint64_t kSliceNs = 100'000;
constexpr unsigned long kTimerSlackNs = 1'000;  // the default lets a timer fire up to 50 µs late
#endif

}  // namespace

void ask_for_prompt_wakeups() {
#if defined(__linux__)
    prctl(PR_SET_TIMERSLACK, kTimerSlackNs, 0, 0, 0);
    SchedAttr attr;
    if (syscall(SYS_sched_getattr, 0, &attr, sizeof attr, 0) != 0) return;
    if (attr.policy != SCHED_OTHER && attr.policy != SCHED_BATCH) return;  // a class the player chose
    attr.size = sizeof attr;
    attr.runtime = kSliceNs;  // the class and the nice level stay as they are
    syscall(SYS_sched_setattr, 0, &attr, 0);
#endif
}

void sleep_until_steady_ns(uint64_t deadline_ns) {
#if defined(__linux__)
    // steady_clock is CLOCK_MONOTONIC here; an absolute deadline does not stretch by the time taken to get
    // to the call.
    const timespec until{static_cast<time_t>(deadline_ns / 1'000'000'000),
                         static_cast<long>(deadline_ns % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
#else
    std::this_thread::sleep_until(
        std::chrono::steady_clock::time_point(std::chrono::nanoseconds(deadline_ns)));
#endif
}
