// The BIOS timer tick on a host thread: one at every 65,536 counts of the 1,193,182 Hz timer (about 18.2065 a
// second), on the PC's clock (while the clock is held no tick falls due). A tick runs only while the
// program's thread waits in one of its calls into the front: the timer thread runs it then; one that falls
// due while the program runs waits for the program's next call, which runs it itself (run_due). So every
// tick falls between two of the PC's service calls, where a recording can place it and a replay put it
// again.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class Pc;
class PcClock;

class TickThread {
  public:
    // Made on the program's thread, which runs from now on (see Waiting).
    TickThread(Pc& pc, const PcClock& clock);
    TickThread(const TickThread&) = delete;
    TickThread& operator=(const TickThread&) = delete;
    ~TickThread();  // stops and joins; on the program's thread

    // The ticks fallen due that the timer thread could not run; on the program's thread.
    void run_due();

    // While one lives, the program's thread waits in the front and the timer thread may run ticks.
    class Waiting {
      public:
        explicit Waiting(TickThread* ticks) : ticks_(ticks) {
            if (ticks_) ticks_->program_runs_.unlock();
        }
        ~Waiting() {
            if (ticks_) ticks_->program_runs_.lock();
        }
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;

      private:
        TickThread* ticks_;
    };

  private:
    void run();

    Pc& pc_;
    const PcClock& clock_;
    std::mutex program_runs_;       // held by the program's thread except while it waits (Waiting)
    std::atomic<uint64_t> due_{0};  // ticks fallen due so far
    uint64_t run_ = 0;              // of them run (under program_runs_)
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};
