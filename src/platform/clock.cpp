/*
 * Copies the DOS time into the shared snapshot and spins on the clock until enough seconds have
 * passed since it.
 */
#include "platform/clock.h"

#include "game/game.h"

uint8_t take_clock_snapshot(Game& g) {
    const DosTime now = g.pc.dos_get_time();
    ClockSnapshot& snapshot = g.platform.clock_snapshot;
    snapshot.clock_hour = now.hour;
    snapshot.clock_minute = now.minute;
    snapshot.clock_second = now.second;
    snapshot.clock_hundredths = now.hundredths;
    return now.hundredths;
}

void wait_seconds(Game& g, uint8_t n) {
    ClockSnapshot& snapshot = g.platform.clock_snapshot;
    snapshot.delay_seconds = n;
    take_clock_snapshot(g);
    for (;;) {
        const DosTime now = g.pc.dos_get_time();
        uint8_t elapsed = static_cast<uint8_t>(now.second - snapshot.clock_second);
        // From second 58 to second 1 the byte difference is 199; adding 60 wraps it to 3.
        if (now.minute != snapshot.clock_minute) elapsed = static_cast<uint8_t>(elapsed + 60);
        if (elapsed >= n) return;
    }
}
