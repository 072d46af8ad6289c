// A Game on a fake PC whose current directory is a fresh temporary folder, with helpers for the list files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/pilot_record.h"
#include "pc/pc.h"
#include "support/fake_host.h"

using Bytes = std::vector<uint8_t>;

struct CareerFixture : ::testing::Test {
    FakeHost host;
    Pc pc{host};
    Game g{pc};
    std::filesystem::path dir;

    CareerFixture() {
        static std::atomic<int> serial{0};
        dir = std::filesystem::temp_directory_path() /
              ("aero_career_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        pc.files.directory = dir;
    }
    ~CareerFixture() override { std::filesystem::remove_all(dir); }

    void write_file(const char* name, const Bytes& bytes) const {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes read_file(const char* name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const char* name) const { return std::filesystem::exists(dir / name); }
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
