// A fresh game on a fresh PC driven by the test front.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "game/game.h"
#include "support/fake_host.h"

class PlatformTest : public ::testing::Test {
  protected:
    FakeHost host;
    Pc pc{host};
    Game g{pc};

    static constexpr uint64_t time_of_day(int hour, int minute, int second, int hundredths) {
        return ((static_cast<uint64_t>(hour) * 60 + minute) * 60 + second) * 1000000 +
               static_cast<uint64_t>(hundredths) * 10000;
    }
    uint8_t speaker_bits() const { return pc.speaker.state().port61 & 3; }
};
