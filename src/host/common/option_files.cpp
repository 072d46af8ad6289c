/*
 * Checks the names the user gives and reads input files, turning failures of the system calls into
 * false and a message. read_input_file opens first and then examines the open descriptor, so the
 * kind and size it judges belong to the very file it reads.
 */
#include "host/common/option_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Closes the descriptor on every way out of read_input_file. Copies are forbidden because two
// owners would close the same number twice.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISBLK(mode)) return "it is a block device";
    if (S_ISSOCK(mode)) return "it is a socket";
    return "it is not a plain file";
}

// 16777216 gives "16 MiB", 1000 gives "1000 bytes".
std::string size_text(size_t bytes) {
    return bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

}  // namespace

bool absolute_file_name(const std::string& name, fs::path& out, std::string& error) {
    std::error_code ec;
    out = fs::absolute(name, ec);
    if (!ec) return true;
    error = name + ": the name is relative and the current folder cannot be found (" + ec.message() + ")";
    return false;
}

bool check_game_directory(const fs::path& dir, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    const std::string prefix = "the game directory " + dir.string();
    // Tested before ec, since a missing folder may set a code as well.
    if (status.type() == fs::file_type::not_found) {
        error = prefix + " does not exist";
    } else if (ec) {
        error = prefix + " cannot be used: " + ec.message();
    } else if (!fs::is_directory(status)) {
        error = prefix + " is not a directory";
    } else {
        return true;
    }
    return false;
}

bool read_input_file(const fs::path& file, size_t limit, std::string& text, std::string& error) {
    text.clear();
    // Drops what was read so far, so a failure never leaves half a text behind.
    const auto fail = [&](const std::string& why) {
        error = file.string() + ": " + why;
        text.clear();
        return false;
    };
    const auto cannot_read = [&](const char* why) {
        return fail(std::string("cannot read it (") + why + ")");
    };
    const auto too_large = [&] { return fail("too large (more than " + size_text(limit) + ")"); };
    // O_NOCTTY keeps a terminal named here from becoming the controlling one.
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return cannot_read(std::strerror(errno));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return cannot_read(std::strerror(errno));
    // Pipes and character devices (/dev/stdin, a shell's <(...)) are streams, read up to the limit.
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode) && !S_ISCHR(info.st_mode))
        return cannot_read(kind_of(info.st_mode));
    // A known size saves reading a large file in vain; the loop counts again, since streams have
    // no such size and a file may grow.
    if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > limit) return too_large();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        // A signal came before any byte did, so the read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return cannot_read(std::strerror(errno));
        if (n == 0) return true;
        // Exactly limit bytes still pass.
        if (text.size() + static_cast<size_t>(n) > limit) return too_large();
        text.append(buffer, static_cast<size_t>(n));
    }
}
