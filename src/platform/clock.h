// The DOS clock: a snapshot of the time of day and waits of whole seconds.
#pragma once

#include <cstdint>

struct Game;

// Reads the DOS time into clock_snapshot and hands back its hundredths (the start-up seed).
uint8_t take_clock_snapshot(Game& g);
// Busy-waits until the clock's seconds have advanced by n; only whole seconds are compared, so a wait
// lasts between n - 1 and n seconds, and one minute change is allowed for.
void wait_seconds(Game& g, uint8_t n);
