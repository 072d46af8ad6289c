// What the fuzz targets share: reading the fuzzer's bytes as fields, a scratch folder of the process's own
// for the game's files, and a property check that stops the run so libFuzzer keeps the input.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pc/dos_files.h"

namespace fuzz {

namespace fs = std::filesystem;

// A property that does not hold: the input is a finding, as a crash is.
#define FUZZ_CHECK(condition, what)                                                          \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)

// The input, taken from the front: a byte, or a run of bytes; past the end, zeros and empty runs.
class Input {
  public:
    Input(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}
    uint8_t byte() { return at_ < end_ ? *at_++ : 0; }
    std::vector<uint8_t> bytes(size_t count) {
        const size_t n = std::min(count, static_cast<size_t>(end_ - at_));
        std::vector<uint8_t> out(at_, at_ + n);
        at_ += n;
        return out;
    }
    std::vector<uint8_t> rest() { return bytes(static_cast<size_t>(end_ - at_)); }

  private:
    const uint8_t* at_;
    const uint8_t* end_;
};

inline std::vector<uint8_t> read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A folder for this process alone (in memory where the system has /dev/shm), removed when it exits,
// holding copies of the game directory's picture files.
class ScratchDir {
  public:
    ScratchDir() {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string name = (base / "aerodrome_fuzz_XXXXXX").string();
        if (!::mkdtemp(name.data())) {
            std::perror("aerodrome fuzz: mkdtemp");
            std::abort();
        }
        path_ = name;
        for (const char* picture : {"TITLE.SCN", "SIDE.SCN", "GUNIF.SCN", "BUNIF.SCN", "CRASH.SCN"})
            fs::copy_file(fs::path(AERO_SOURCE_DIR) / "game" / picture, path_ / picture, ec);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

inline const fs::path& scratch_game_dir() {
    static const ScratchDir dir;
    return dir.path();
}

// How many DOS handles can still be opened on `existing_file` (all of them, 15, when none is left open).
inline int free_dos_handles(DosFiles& files, const char* existing_file) {
    std::vector<uint16_t> opened;
    for (;;) {
        const DosResult r = files.open(existing_file, 0);
        if (r.carry) break;
        opened.push_back(r.ax);
    }
    for (const uint16_t h : opened) files.close(h);
    return static_cast<int>(opened.size());
}
inline constexpr int kDosHandles = 15;

}  // namespace fuzz
