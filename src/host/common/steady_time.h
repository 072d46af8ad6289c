// The host's steady clock in nanoseconds.
#pragma once

#include <chrono>
#include <cstdint>

// Counts from the steady clock's own epoch, so only the difference between two readings carries
// meaning.
inline uint64_t steady_ns() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}
