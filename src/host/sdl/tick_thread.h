// The BIOS timer tick on a host thread: Pc::timer_tick at every 65,536 counts of the 1,193,182 Hz timer
// (about 18.2065 a second), on the same timeline as the front's time of day.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class Pc;

class TickThread {
  public:
    // time_of_day_offset_ns: the time of day minus the steady clock (see SdlFront).
    TickThread(Pc& pc, int64_t time_of_day_offset_ns);
    TickThread(const TickThread&) = delete;
    TickThread& operator=(const TickThread&) = delete;
    ~TickThread();  // stops and joins

  private:
    void run();

    Pc& pc_;
    const int64_t offset_ns_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};
