// The typematic repeat of the AT's power-on setting, made by the front whatever the desktop's or the
// browser's own repeat is.
#pragma once

#include <cstdint>
#include <optional>

#include "host/common/pc_keys.h"

class KeyRepeat {
  public:
    static constexpr uint64_t kDelayNs = 500'000'000;                   // before the first repeat
    static constexpr uint64_t kPeriodNs = 1'000'000'000ull * 10 / 109;  // 10.9 a second

    // The last key pressed repeats while it is held; pressing another takes over. A stick bound to a key
    // gives its own delay and period (its deflection's).
    void pressed(PcKeyPress key, uint64_t now_ns, uint64_t delay_ns = kDelayNs,
                 uint64_t period_ns = kPeriodNs);
    // The held key's repeat from now on at another period (a stick moved further or back).
    void set_period(uint64_t period_ns, uint64_t now_ns);
    void released(PcKey key);
    void stop() { held_.reset(); }
    // How many repeats have fallen due by now (and moves on past them).
    int due(uint64_t now_ns);
    std::optional<PcKeyPress> held() const { return held_; }
    // When the next repeat falls due, if a key is held.
    std::optional<uint64_t> next_ns() const;

  private:
    std::optional<PcKeyPress> held_;
    uint64_t next_ns_ = 0;
    uint64_t period_ns_ = kPeriodNs;
};
