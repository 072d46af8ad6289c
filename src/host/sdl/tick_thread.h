// The BIOS timer tick's timing on a host thread: at every 65,536 counts of the 1,193,182 Hz timer (about
// 18.2065 a second), on the PC's clock (while the clock is held no tick falls due), a tick falls due and
// `wake` is called, from the timer thread, to wake the program's thread. The program's thread runs the due
// ticks (run_due) in its calls into the front, so that every tick falls between two of the PC's service
// calls, where a recording can place it and a replay put it again.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class Pc;
class PcClock;

class TickThread {
  public:
    TickThread(const PcClock& clock, std::function<void()> wake);
    TickThread(const TickThread&) = delete;
    TickThread& operator=(const TickThread&) = delete;
    ~TickThread();  // stops and joins

    // Pc::timer_tick for each tick due since the last call; on the program's thread.
    void run_due(Pc& pc);

  private:
    void run();

    const PcClock& clock_;
    const std::function<void()> wake_program_;
    std::atomic<uint64_t> due_{0};  // ticks fallen due so far
    uint64_t run_ = 0;              // of them run (the program's thread only)
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};
