// A game directory of a test's own: a fresh folder under the temporary directory, removed afterwards,
// with its files written and read whole.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Owns its folder. Copying is forbidden because the first copy destroyed would delete the folder
// under the other.
class GameDir {
  public:
    explicit GameDir(const std::string& prefix) {
        static std::atomic<int> serial{0};
        // The process id keeps test programs running side by side apart, the serial number the
        // directories within one: prefix "t" in process 412 gives t412_0, then t412_1.
        dir = std::filesystem::temp_directory_path() /
              (prefix + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        // A killed run may have left a folder of this name, since process ids are reused.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~GameDir() { std::filesystem::remove_all(dir); }
    GameDir(const GameDir&) = delete;
    GameDir& operator=(const GameDir&) = delete;

    void write_file(const char* name, const Bytes& bytes) const {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A missing file reads as empty; exists() tells the two apart.
    Bytes read_file(const char* name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const char* name) const { return std::filesystem::exists(dir / name); }

    std::filesystem::path dir;
};
