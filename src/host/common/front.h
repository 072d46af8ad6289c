// A front drives the emulated PC for one run of the program: main builds it, then the Pc and the Game on
// it, runs the program and lets the front finish.
#pragma once

#include <cstdint>
#include <string>

#include "pc/host_link.h"

struct Game;

class Front : public HostLink {
  public:
    // The game exists: the front may read its state from now on (the mission flag, the state dump).
    virtual void attach(Game& game) = 0;
    // The front stopped the program (window closed, script over); called before exit_to_dos's steps.
    virtual void stopping(Game&) {}
    // The program has ended: the front writes what it captured and gives the exit status.
    virtual int finish(Game& game) = 0;
    // Prints each new trouble with a file on stderr, and shows it while it lasts (show_trouble).
    void file_trouble(Pc& pc, const FileTrouble* trouble) override;
    // In a replay the front hands the PC nothing of its own (the replay hands over the recorded keys,
    // ticks, joystick and clock) and is told here how far the recorded time has come, in nanoseconds since
    // midnight of the recording's first day, for its sound and its pace.
    virtual void replay_time(uint64_t /*time_ns*/) {}

  protected:
    // A window front names the file in its title: "" when the trouble is over.
    virtual void show_trouble(const std::string&) {}
};
