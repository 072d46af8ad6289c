// A host that answers at once and keeps nothing: for the benchmarks, which time the game's own work alone,
// and for drawing pictures with the game's own drawers (the art dump).
#pragma once

#include <cstdint>

#include "pc/host_link.h"
#include "pc/pc.h"

class NullHost : public HostLink {
  public:
    uint64_t time_of_day_us() override { return 0; }
    void keyboard_empty(Pc&) override {}
    void frame_presented(Pc&) override {}
    void speaker_changed(Pc&) override {}
    void busy_wait(Pc&, uint32_t) override {}
    void mission_frame_done(Pc&) override {}
    void file_trouble(Pc&, const FileTrouble*) override {}
};
