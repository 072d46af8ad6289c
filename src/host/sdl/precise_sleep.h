// Waking on time on a busy machine. The thread that paces the frames asks for short time slices, so that on
// waking it takes its turn from a long-running program at once rather than when that program's slice ends,
// and for timers that fire when asked rather than grouped with others'; and it sleeps its last stretch to a
// due time against the clock itself, not for a length that the time spent getting there makes too long.
#pragma once

#include <cstdint>

// For the calling thread and the threads it starts afterwards; where the system offers neither, nothing
// changes. The share of the processor stays the same: only the turns are shorter.
void ask_for_prompt_wakeups();
// Sleeps until steady_ns() reads deadline_ns.
void sleep_until_steady_ns(uint64_t deadline_ns);
