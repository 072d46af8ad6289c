// Writes a recording's events back as an editor that knows the format would: the writer's call for each
// kind of event the reader gives.
#pragma once

#include "host/common/recording_format.h"
#include "host/common/recording_writer.h"

inline void write_event(RecordingWriter& w, const recording::Event& e) {
    using recording::EventKind;
    switch (e.kind) {
        case EventKind::kClock:
        case EventKind::kClockAgain:
            w.clock(e.call, e.clock_us);
            break;
        case EventKind::kKey:
            w.key(e.call, e.key);
            break;
        case EventKind::kTick:
            w.tick(e.call);
            break;
        case EventKind::kStick:
            w.stick(e.call, e.stick_mask, e.axes, e.buttons);
            break;
        case EventKind::kClose:
            w.close_requested(e.call);
            break;
        case EventKind::kFrame:
            w.frame(e.call, e.hash);
            break;
    }
}
