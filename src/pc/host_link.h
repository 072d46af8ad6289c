// What the emulated PC asks of the front that drives it. The SDL front and the headless front implement it.
#pragma once

#include <cstdint>

class Pc;

class HostLink {
public:
    virtual ~HostLink() = default;
    // The time of day in microseconds since midnight. A headless front advances its virtual clock a step per call.
    virtual uint64_t time_of_day_us() = 0;
    // The program read the keyboard and found it empty (or is busy-waiting): the front may type keys, pump its
    // events, run timer ticks, sleep briefly so that a waiting program uses almost no CPU.
    virtual void keyboard_empty(Pc& pc) = 0;
    // The visible page has a new frame.
    virtual void frame_presented(Pc& pc) = 0;
    // The speaker's port 61h, mode or divisor changed (called on the thread that wrote the port).
    virtual void speaker_changed(Pc& pc) = 0;
};
