// The BIOS timer tick's timing on the PC's clock: one at every 65,536 counts of the 1,193,182 Hz timer
// (about 18.2065 a second); while the clock is held no tick falls due. The ticks run on the program's
// thread, in its calls into the front (run_due), and a front that sleeps wakes for the next one
// (next_due_ns), so that every tick falls between two of the PC's service calls, where a recording can
// place it and a replay put it again.
#pragma once

#include <cstdint>
#include <optional>

class Pc;
class PcClock;

class TickTimer {
  public:
    explicit TickTimer(const PcClock& clock);

    // Pc::timer_tick for each tick due by now.
    void run_due(Pc& pc);
    // How long, in nanoseconds, until the next tick falls due; nothing while the clock is held.
    std::optional<uint64_t> next_due_in_ns() const;

  private:
    const PcClock& clock_;
    uint64_t next_;  // the number of the next tick, counted from midnight of the first day
};
