// What the emulated PC asks of the front that drives it. The SDL front and the headless front implement it.
#pragma once

#include <cstdint>

class Pc;
struct FileTrouble;

class HostLink {
  public:
    virtual ~HostLink() = default;
    // The time of day in microseconds since midnight. A headless front advances its virtual clock a step per
    // call.
    virtual uint64_t time_of_day_us() = 0;
    // The program read the keyboard and found it empty (or is busy-waiting): the front may type keys, pump
    // its events, run timer ticks, sleep briefly so that a waiting program uses almost no CPU.
    virtual void keyboard_empty(Pc& pc) = 0;
    // The visible page has a new frame.
    virtual void frame_presented(Pc& pc) = 0;
    // The speaker's port 61h, mode or divisor changed (called on the thread that wrote the port).
    virtual void speaker_changed(Pc& pc) = 0;
    // The program spins a counting loop of this many iterations (the crash noise's pauses, the joystick's
    // settling): a front lets the time of a period machine pass, so the sound keeps its length everywhere.
    virtual void busy_wait(Pc& pc, uint32_t loop_iterations) = 0;
    // The mission loop finished one frame (after its mission-over checks): traces and frame scripts hook
    // here.
    virtual void mission_frame_done(Pc& pc) = 0;
    // A file of the game's directory cannot be read or saved (the game shows its own prompt or goes on):
    // the front tells the player. Called once for each new trouble, and with nullptr when it is over.
    virtual void file_trouble(Pc& pc, const FileTrouble* trouble) = 0;
    // The frame just presented is one step of a timed effect (the crash's flashes of the whole screen),
    // which a period machine took about a tenth of a second to draw: a paced front lets that time pass.
    virtual void effect_frame_shown(Pc&) {}
    // The game's own pause (P in flight) began or ended: a front may say so.
    virtual void game_paused(Pc&, bool /*paused*/) {}
};
