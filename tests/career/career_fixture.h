// A Game on a fake PC whose current directory is a fresh temporary folder, with helpers for the list files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/game.h"
#include "game/pilot_record.h"
#include "pc/pc.h"
#include "support/fake_host.h"
#include "support/game_dir.h"

struct CareerFixture : ::testing::Test, GameDir {
    FakeHost host;
    Pc pc{host};
    Game g{pc};

    CareerFixture() : GameDir("aero_career_") { pc.files.directory = dir; }
};

// A record with every field distinct, so a byte out of place shows.
inline PilotRecord sample_pilot(uint8_t n) {
    PilotRecord r;
    r.name[0] = static_cast<uint8_t>('A' + n);
    r.name[1] = static_cast<uint8_t>('a' + n);
    r.nation = n & 1;
    r.kills = static_cast<uint8_t>(10 + n);
    r.score = static_cast<uint16_t>(0x1234 + n * 0x0101);
    r.medals = static_cast<uint8_t>(1u << (n % 5));
    return r;
}

// n bytes counting 1, 2, 3 ... (never zero in the first 255).
inline Bytes counting_bytes(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i % 255 + 1);
    return b;
}
