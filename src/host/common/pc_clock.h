// The PC's time of day on the host's steady clock. It can be held: while held it stands still, and after
// it goes on from where it stood, so the game never sees a pause of the front's (focus lost, the key card).
#pragma once

#include <cstdint>
#include <mutex>

class PcClock {
  public:
    // The PC's time at start: the local time of day.
    PcClock();
    explicit PcClock(uint64_t time_of_day_ns);

    // Nanoseconds since midnight of the first day (it runs on past 24 hours).
    uint64_t now_ns() const;
    void hold();
    void release();
    bool held() const;

  private:
    mutable std::mutex mutex_;
    int64_t offset_ns_;     // the PC's time minus the steady clock
    uint64_t held_at_ = 0;  // the PC's time it stands at while held
    bool held_ = false;
};
