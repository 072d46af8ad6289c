// The BIOS timer tick on a host thread: Pc::timer_tick at every 65,536 counts of the 1,193,182 Hz timer
// (about 18.2065 a second), on the PC's clock: while the clock is held no tick falls due.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class Pc;
class PcClock;

class TickThread {
  public:
    TickThread(Pc& pc, const PcClock& clock);
    TickThread(const TickThread&) = delete;
    TickThread& operator=(const TickThread&) = delete;
    ~TickThread();  // stops and joins

  private:
    void run();

    Pc& pc_;
    const PcClock& clock_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};
