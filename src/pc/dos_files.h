// DOS file handles on files of the current directory: create (3Ch), open (3Dh), close (3Eh), read (3Fh),
// write (40h) and seek (42h), with DOS's results. carry set means failure and ax the DOS error code.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

struct DosResult {
    bool carry = false;  // set on failure
    uint16_t ax = 0;     // the handle, a byte count, the low word of a position, or the error code
    uint16_t dx = 0;     // the high word of a position after a seek
};

namespace dos_error {
inline constexpr uint16_t kInvalidFunction = 1, kFileNotFound = 2, kPathNotFound = 3, kTooManyOpenFiles = 4,
                          kAccessDenied = 5, kInvalidHandle = 6, kInvalidAccessCode = 12;
}

class DosFiles {
  public:
    // The folder that stands for the current directory (the front may change it with --dir).
    std::filesystem::path directory = ".";
    // For tests: how many more bytes the disk takes (a write past it writes what fits); -1 = no limit.
    long long disk_free_bytes = -1;

    DosResult create(const char* name, uint16_t attributes);               // 3Ch: truncates an existing file
    DosResult open(const char* name, uint8_t access);                      // 3Dh: 0 read, 1 write, 2 both
    DosResult close(uint16_t handle);                                      // 3Eh
    DosResult read(uint16_t handle, void* buffer, uint16_t count);         // 3Fh: ax = bytes read
    DosResult write(uint16_t handle, const void* buffer, uint16_t count);  // 40h: ax = bytes written
    DosResult seek(uint16_t handle, uint8_t method, int32_t offset);       // 42h: 0 start, 1 current, 2 end
    // Not a DOS call: replaces `to` with `from` in one step (used to save files without truncating them).
    DosResult replace(const char* from, const char* to);

    ~DosFiles();

    DosFiles() = default;
    DosFiles(const DosFiles&) = delete;
    DosFiles& operator=(const DosFiles&) = delete;

  private:
    std::filesystem::path resolve(const char* name) const;
    int free_slot() const;
    bool valid(uint16_t handle) const;
    DosResult attach(const std::filesystem::path& path, const char* mode, bool readable, bool writable);

    std::array<std::FILE*, 20> open_{};
    std::array<bool, 20> readable_{};
    std::array<bool, 20> writable_{};
    std::array<std::filesystem::path, 20> paths_{};
};
