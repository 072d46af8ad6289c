// DOS file handles on the files of the game's directory: create (3Ch), open (3Dh), close (3Eh), read (3Fh),
// write (40h), seek (42h) and commit (68h), with DOS's results: carry set means failure and ax the DOS error
// code. Every step goes straight to the operating system and reports its own failure.
//
// The game sees one directory. Behind it, everything is written in `directory`; the names listed in
// `shared_names` (the picture files) are read from the first of `shared_folders` that has them when
// `directory` has none of its own. Only regular files are opened: a folder, a FIFO or a device of a name
// fails as a missing file does, and nothing ever waits on one.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pc/file_trouble.h"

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
    std::filesystem::path directory = ".";
    std::vector<std::filesystem::path> shared_folders;
    std::vector<std::string> shared_names;
    // Told when a file cannot be read or saved, once for each new trouble, and with nullptr once that file
    // reads or saves again.
    std::function<void(const FileTrouble*)> on_trouble;

    DosResult create(const char* name, uint16_t attributes);               // 3Ch: truncates an existing file
    DosResult open(const char* name, uint8_t access);                      // 3Dh: 0 read, 1 write, 2 both
    DosResult close(uint16_t handle);                                      // 3Eh
    DosResult read(uint16_t handle, void* buffer, uint16_t count);         // 3Fh: ax = bytes read
    DosResult write(uint16_t handle, const void* buffer, uint16_t count);  // 40h: ax = bytes written
    DosResult seek(uint16_t handle, uint8_t method, int32_t offset);       // 42h: 0 start, 1 current, 2 end
    DosResult commit(uint16_t handle);                                     // 68h: to the disk itself
    // Not DOS calls, for saving a file whole beside the old one. replace puts a complete, committed `from`
    // in the place of `to` in one step and commits the directory; abandon_replacement deletes an unfinished
    // `from` after a failed step and reports that `to` could not be saved, for that step's reason.
    DosResult replace(const char* from, const char* to);
    void abandon_replacement(const char* from, const char* to);
    // Not a DOS call: when the directory has nothing of that name, the first copy in shared_folders is
    // copied in (never over anything already there). False when it had to be copied and could not be.
    bool add_starting_file(const char* name);

    ~DosFiles();

    DosFiles() = default;
    DosFiles(const DosFiles&) = delete;
    DosFiles& operator=(const DosFiles&) = delete;

  private:
    struct Handle {
        int fd = -1;
        bool readable = false, writable = false;
        std::string name;
        std::filesystem::path path;
        // A handle for reading only reads ahead: the picture files are read five bytes at a time.
        std::vector<uint8_t> ahead;
        size_t ahead_used = 0;
    };
    struct LastError {
        std::string name;
        int error = 0;
        bool old_file_kept = true;
    };

    bool valid(uint16_t handle) const;
    int free_slot() const;
    DosResult attach(int fd, const char* name, const std::filesystem::path& path, bool readable,
                     bool writable);
    DosResult read_failed(uint16_t handle, int error);
    DosResult fail(const std::string& name, int error, uint16_t code);
    DosResult fail_handle(uint16_t handle, int error, uint16_t code);
    void report(const FileTrouble& trouble);
    void resolved(const char* name);

    std::array<Handle, 20> handles_{};
    LastError last_error_;
    FileTrouble trouble_;  // the one last reported, while it lasts
    bool in_trouble_ = false;
};
