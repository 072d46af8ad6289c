// DOS file handles on the files of the game's directory. Names are plain file names matched without regard
// to case, as DOS does; anything with a path in it is refused, so the program only reaches its own folders.
#include "pc/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kFirstHandle = 5;           // 0..4 are the standard devices
constexpr size_t kLargestStartingFile = 4096;  // the starting lists are a few hundred bytes at most
constexpr size_t kReadAhead = 4096;

// The two dots are refused anywhere in the name, so "A..B" fails as well. A null or empty name
// fails before the searches, which need a real string.
bool is_plain_name(const char* name) {
    if (name == nullptr || *name == '\0') return false;
    if (std::strstr(name, "..") != nullptr) return false;
    return std::strpbrk(name, "/\\:") == nullptr;
}

// Changes a to z only, whatever the locale; other bytes must match exactly.
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool same_name(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

// The file of that name in the folder: the exact name if it exists, else one that differs only in case,
// else the exact name (which does not exist yet).
fs::path resolve(const fs::path& folder, const char* name) {
    const fs::path exact = folder / name;
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link that leads nowhere still counts as
    // existing and wins over a name in another case.
    if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found) return exact;
    // Stepping with an error code: a folder that cannot be read further ends the search, it throws nothing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // The folder is read in no fixed order: if two entries differ from the name only in case,
        // the first one met is taken.
        if (same_name(it->path().filename().string(), name)) return it->path();
    }
    return exact;
}

// 0 for a regular file, else ENOENT, FileTrouble::kNotRegularFile or the errno that stat gave.
int probe(const fs::path& path) {
    struct stat st {};
    // ENOTDIR means that a part of the path is not a folder, so the file cannot be there; as
    // ENOENT it lets open go on to the next folder.
    if (::stat(path.c_str(), &st) != 0) return errno == ENOTDIR ? ENOENT : errno;
    return S_ISREG(st.st_mode) ? 0 : FileTrouble::kNotRegularFile;
}

// Looks at the owner's write bit alone, the same bit that create clears for a read-only file. It
// does not ask whether this process could write, and a path that stat refuses counts as not
// read-only.
bool is_read_only(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

// Opens without ever waiting (a FIFO or a device would), and keeps the descriptor only for a regular file.
int open_regular(const fs::path& path, int flags, int& error) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        // A non-blocking open gives ENXIO for a FIFO opened for writing that nobody reads, so this
        // too means something other than a regular file.
        error = errno == ENXIO ? FileTrouble::kNotRegularFile : errno;
        return -1;
    }
    struct stat st {};
    // The type is asked of the descriptor, so the answer is about the file really opened, even if
    // the name has come to mean something else since probe.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = FileTrouble::kNotRegularFile;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// fsync, where the file system has one for this kind of file.
int sync_fd(int fd) {
    while (::fsync(fd) != 0) {
        if (errno == EINVAL || errno == ENOTSUP) return 0;
        // An interrupted fsync is started again; any other error goes back to the caller as the
        // return value, not in errno.
        if (errno != EINTR) return errno;
    }
    return 0;
}

// A new or renamed entry is part of the folder's own data, so syncing the file alone does not
// guarantee that its name survives a crash.
int sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = sync_fd(fd);
    ::close(fd);
    return error;
}

// One read, tried again when a signal cuts it short; -1 with errno on failure.
ssize_t read_some(int fd, uint8_t* into, size_t count) {
    for (;;) {
        const ssize_t n = ::read(fd, into, count);
        if (n >= 0 || errno != EINTR) return n;
    }
}

// The whole count, unless the system refuses: the bytes written, and errno when it stopped short.
size_t write_all(int fd, const uint8_t* bytes, size_t count, int& error) {
    // A short write is no error: the loop goes on with the rest. `error` is set only on failure,
    // so callers must pass it in as 0.
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, and trying again could loop forever, so it
            // counts as EIO.
            error = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}

// Quota and file size limits count as a full disk, so that write answers them with a short count
// and not with a failure.
bool disk_full(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

uint16_t dos_code(int error) {
    switch (error) {
        case ENOENT:
        case FileTrouble::kNotRegularFile:
            return dos_error::kFileNotFound;
        case EMFILE:
        case ENFILE:
            return dos_error::kTooManyOpenFiles;
        // Everything else, EACCES and EIO alike, is access denied to the game; the exact errno
        // survives in last_error_ or in the trouble reported.
        default:
            return dos_error::kAccessDenied;
    }
}

// Only builds the result. Unlike DosFiles::fail it leaves last_error_ alone, which suits calls
// refused before any file was touched.
DosResult failure(uint16_t code) {
    return DosResult{true, code, 0};
}

}  // namespace

bool DosFiles::valid(uint16_t handle) const {
    return handle >= kFirstHandle && handle < handles_.size() && handles_[handle].fd >= 0;
}

// The lowest free number, as DOS gives it. With 20 slots and the first 5 reserved, fifteen files
// can be open at once.
int DosFiles::free_slot() const {
    for (size_t h = kFirstHandle; h < handles_.size(); ++h) {
        if (handles_[h].fd < 0) return static_cast<int>(h);
    }
    return -1;
}

// Takes over the descriptor, which close or the destructor later gives back. Callers must have
// seen free_slot() succeed before opening the file: a slot of -1 would index outside the table
// here.
DosResult DosFiles::attach(int fd, const char* name, const fs::path& path, bool readable, bool writable) {
    const int slot = free_slot();
    handles_[static_cast<size_t>(slot)] = Handle{fd, readable, writable, name, path, {}, 0};
    return DosResult{false, static_cast<uint16_t>(slot), 0};
}

// Overwrites the whole record, so old_file_kept goes back to true; replace has to clear it after
// this call. abandon_replacement reads the record later to learn why a save failed.
DosResult DosFiles::fail(const std::string& name, int error, uint16_t code) {
    last_error_ = LastError{name, error, true};
    return failure(code);
}

DosResult DosFiles::fail_handle(uint16_t handle, int error, uint16_t code) {
    return fail(handles_[handle].name, error, code);
}

// One trouble is remembered at a time. An equal one is not announced again, so a game that retries
// in a loop causes one message; a different one takes its place. The callback gets a pointer to
// the member, whose contents change with the next report.
void DosFiles::report(const FileTrouble& trouble) {
    if (in_trouble_ && trouble_ == trouble) return;
    trouble_ = trouble;
    in_trouble_ = true;
    if (on_trouble) on_trouble(&trouble_);
}

// Success with another file leaves the trouble standing; only the name it was reported for ends
// it.
void DosFiles::resolved(const char* name) {
    if (!in_trouble_ || !same_name(trouble_.name, name)) return;
    in_trouble_ = false;
    if (on_trouble) on_trouble(nullptr);
}

DosResult DosFiles::create(const char* name, uint16_t attributes) {
    if (!is_plain_name(name)) return failure(dos_error::kPathNotFound);
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) return fail(name, ENOENT, dos_error::kPathNotFound);
    // Checked before the file is touched, because opening truncates: failing for want of a slot
    // afterwards would already have emptied an existing file.
    if (free_slot() < 0) return fail(name, EMFILE, dos_error::kTooManyOpenFiles);
    const fs::path path = resolve(directory, name);
    const int found = probe(path);
    if (found == FileTrouble::kNotRegularFile) return fail(name, found, dos_error::kAccessDenied);
    // Checked by hand, since a privileged user's open would succeed in spite of the mode bits and
    // empty the file.
    if (found == 0 && is_read_only(path)) return fail(name, EACCES, dos_error::kAccessDenied);
    int error = 0;
    const int fd = open_regular(path, O_RDWR | O_CREAT | O_TRUNC, error);
    if (fd < 0)
        return fail(name, error, error == ENOENT ? dos_error::kPathNotFound : dos_error::kAccessDenied);
    // Bit 0 is DOS's read-only attribute. Permissions are checked at opening time, so this handle
    // can still write, while a later open for writing is refused by is_read_only.
    if (attributes & 1) ::fchmod(fd, 0444);
    return attach(fd, name, path, true, true);
}

DosResult DosFiles::open(const char* name, uint8_t access) {
    // The low three bits choose the access; the sharing bits above them are ignored, so 0x42 opens
    // as 2, for both.
    const uint8_t mode = access & 7;
    if (mode > 2) return failure(dos_error::kInvalidAccessCode);
    if (!is_plain_name(name)) return failure(dos_error::kPathNotFound);
    if (free_slot() < 0) return fail(name, EMFILE, dos_error::kTooManyOpenFiles);
    std::vector<fs::path> folders{directory};
    const bool shared = std::any_of(shared_names.begin(), shared_names.end(),
                                    [&](const std::string& n) { return same_name(n, name); });
    // The shared folders join the search for reading only. A listed name opened for writing must
    // exist in `directory`.
    if (mode == 0 && shared) folders.insert(folders.end(), shared_folders.begin(), shared_folders.end());

    // A folder without the file, or with something else of its name, sends the search on to the next.
    FileTrouble trouble{FileTrouble::Action::read, name, {}, ENOENT};
    fs::path not_regular;
    for (const fs::path& folder : folders) {
        const fs::path path = resolve(folder, name);
        int error = probe(path);
        if (error == 0 && mode != 0 && is_read_only(path)) error = EACCES;
        int fd = -1;
        // Write-only access opens for both as well; the flags given to attach are what make read
        // refuse such a handle.
        if (error == 0) fd = open_regular(path, mode == 0 ? O_RDONLY : O_RDWR, error);
        if (fd >= 0) {
            resolved(name);
            return attach(fd, name, path, mode != 1, mode != 0);
        }
        if (error == FileTrouble::kNotRegularFile) {
            // The first such path is kept, because "not a regular file" tells more than "missing"
            // if no later folder has the file.
            if (not_regular.empty()) not_regular = path;
        } else if (error != ENOENT) {
            // Any other error ends the search: a file that exists but cannot be opened is
            // reported, not quietly replaced by a shared copy.
            report(FileTrouble{FileTrouble::Action::read, name, {path}, error});
            return fail(name, error, dos_code(error));
        }
        trouble.places.push_back(folder);
    }
    if (!not_regular.empty())
        trouble = FileTrouble{trouble.action, name, {not_regular}, FileTrouble::kNotRegularFile};
    // Reached when no folder had a usable file. `trouble` then lists every folder searched, or
    // names the one path that was in the way.
    report(trouble);
    return fail(name, trouble.error, dos_error::kFileNotFound);
}

DosResult DosFiles::close(uint16_t handle) {
    if (!valid(handle)) return failure(dos_error::kInvalidHandle);
    const int status = ::close(handles_[handle].fd);
    // Saved at once, since the string copy below may change errno. The name is copied because the
    // slot that holds it is cleared next.
    const int error = errno;
    const std::string name = handles_[handle].name;
    // The slot is freed whatever close returned: the descriptor may already be gone, and closing
    // its number again could hit another file.
    handles_[handle] = Handle{};
    if (status != 0 && error != EINTR) return fail(name, error, dos_error::kAccessDenied);
    return DosResult{};
}

// Tells the user and records the error, while the game gets a plain access denied. The handle
// stays open.
DosResult DosFiles::read_failed(uint16_t handle, int error) {
    const Handle& h = handles_[handle];
    report(FileTrouble{FileTrouble::Action::read, h.name, {h.path}, error});
    return fail_handle(handle, error, dos_error::kAccessDenied);
}

// Loops until count is reached or the file ends, so fewer bytes than asked, or 0, means end of
// file and is no failure. An error midway fails the whole call, even if some bytes are already in
// the buffer.
DosResult DosFiles::read(uint16_t handle, void* buffer, uint16_t count) {
    if (!valid(handle)) return failure(dos_error::kInvalidHandle);
    Handle& h = handles_[handle];
    if (!h.readable) return failure(dos_error::kAccessDenied);
    auto* bytes = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        // A writable handle goes straight to the descriptor: reading ahead would move the system's
        // file position past the game's, and the next write would land in the wrong place.
        if (h.writable) {
            const ssize_t n = read_some(h.fd, bytes + done, count - done);
            if (n < 0) return read_failed(handle, errno);
            if (n == 0) break;
            done += static_cast<size_t>(n);
            continue;
        }
        if (h.ahead_used == h.ahead.size()) {
            h.ahead.resize(kReadAhead);
            const ssize_t n = read_some(h.fd, h.ahead.data(), kReadAhead);
            // Cut to what really came. After an error or at the end the buffer is empty and
            // ahead_used is 0, so the next call asks the system again.
            h.ahead.resize(n > 0 ? static_cast<size_t>(n) : 0);
            h.ahead_used = 0;
            if (n < 0) return read_failed(handle, errno);
            if (n == 0) break;
        }
        // With 3 bytes left and 5 wanted, this takes 3, the next round refills the buffer, and
        // then 2 more are taken.
        const size_t take = std::min(count - done, h.ahead.size() - h.ahead_used);
        std::memcpy(bytes + done, h.ahead.data() + h.ahead_used, take);
        h.ahead_used += take;
        done += take;
    }
    return DosResult{false, static_cast<uint16_t>(done), 0};
}

// A full disk shows as DOS shows it, as fewer bytes written than asked, and is remembered as the reason.
DosResult DosFiles::write(uint16_t handle, const void* buffer, uint16_t count) {
    if (!valid(handle)) return failure(dos_error::kInvalidHandle);
    if (!handles_[handle].writable) return failure(dos_error::kAccessDenied);
    const int fd = handles_[handle].fd;
    if (count == 0) {  // a write of nothing cuts (or stretches) the file at the current position
        // With the position at 100 in a file of 500 bytes, this leaves 100 bytes. The system's
        // position can be trusted because writable handles never read ahead.
        const off_t position = ::lseek(fd, 0, SEEK_CUR);
        if (position < 0 || ::ftruncate(fd, position) != 0)
            return fail_handle(handle, errno, dos_error::kAccessDenied);
        return DosResult{};
    }
    int error = 0;
    const size_t done = write_all(fd, static_cast<const uint8_t*>(buffer), count, error);
    if (error != 0) {
        // Called for the record in last_error_ alone; its result is dropped. If 300 of 512 bytes
        // went out before the error, the game sees ax = 300 without carry. Carry is set only when
        // nothing was written and the disk is not full.
        fail_handle(handle, error, dos_error::kAccessDenied);
        if (done == 0 && !disk_full(error)) return failure(dos_error::kAccessDenied);
    }
    return DosResult{false, static_cast<uint16_t>(done), 0};
}

DosResult DosFiles::seek(uint16_t handle, uint8_t method, int32_t offset) {
    if (!valid(handle)) return failure(dos_error::kInvalidHandle);
    if (method > 2) return failure(dos_error::kInvalidFunction);
    Handle& h = handles_[handle];
    const int fd = h.fd;
    // With 4096 bytes read ahead and 10 used, the position moves back by 4086. This has to come
    // before method 1 asks for the current position.
    if (h.ahead_used < h.ahead.size()) {  // what was read ahead goes back, so that the position is the game's
        ::lseek(fd, -static_cast<off_t>(h.ahead.size() - h.ahead_used), SEEK_CUR);
    }
    h.ahead.clear();
    h.ahead_used = 0;
    long long base = 0;
    if (method == 1) base = ::lseek(fd, 0, SEEK_CUR);
    if (method == 2) {
        struct stat st {};
        if (::fstat(fd, &st) != 0) return fail_handle(handle, errno, dos_error::kInvalidFunction);
        base = st.st_size;
    }
    const long long target = base + offset;
    // A base of -1 from a failed lseek is caught here too. The target must fit the 32 bits of
    // dx:ax, but may lie past the end of the file. On refusal the game's position is unchanged.
    if (base < 0 || target < 0 || target > 0xFFFFFFFFll) return failure(dos_error::kInvalidFunction);
    if (::lseek(fd, static_cast<off_t>(target), SEEK_SET) < 0) return failure(dos_error::kInvalidFunction);
    // Position 70000 comes back as dx = 1 and ax = 4464.
    const auto position = static_cast<uint32_t>(target);
    return DosResult{false, static_cast<uint16_t>(position & 0xFFFF), static_cast<uint16_t>(position >> 16)};
}

// This class holds no written bytes back, so syncing the descriptor is all there is to do.
DosResult DosFiles::commit(uint16_t handle) {
    if (!valid(handle)) return failure(dos_error::kInvalidHandle);
    if (const int error = sync_fd(handles_[handle].fd))
        return fail_handle(handle, error, dos_error::kAccessDenied);
    return DosResult{};
}

DosResult DosFiles::replace(const char* from, const char* to) {
    if (!is_plain_name(from) || !is_plain_name(to)) return failure(dos_error::kPathNotFound);
    // Failures count against `from`, which abandon_replacement then reports.
    const fs::path source = resolve(directory, from);
    if (const int error = probe(source)) return fail(from, error, dos_code(error));
    // Finds an old file whose name differs in case, so that the rename replaces it and does not
    // leave two files that DOS would take for one.
    const fs::path target = resolve(directory, to);
    const int found = probe(target);
    if (found == FileTrouble::kNotRegularFile) return fail(from, found, dos_error::kAccessDenied);
    // rename asks for rights on the folder, not on the file it replaces, so a read-only target has
    // to be refused here.
    if (found == 0 && is_read_only(target)) return fail(from, EACCES, dos_error::kAccessDenied);
    if (::rename(source.c_str(), target.c_str()) != 0) return fail(from, errno, dos_error::kAccessDenied);
    if (const int error = sync_folder(directory)) {
        fail(from, error, dos_error::kAccessDenied);
        // The rename has already happened, so the old file is gone from its name, yet the change
        // may not be on the disk. Set after fail, which resets the flag to true.
        last_error_.old_file_kept = false;
        return failure(dos_error::kAccessDenied);
    }
    resolved(to);
    return DosResult{};
}

// Call it right after the failed step: any later failure overwrites last_error_, and the reason
// becomes a bare EIO if that failure concerned another name.
void DosFiles::abandon_replacement(const char* from, const char* to) {
    if (!is_plain_name(from) || !is_plain_name(to)) return;
    const fs::path unfinished = resolve(directory, from);
    // Deletes regular files only. If the rename had already gone through, there is no `from` left
    // and nothing is removed.
    if (probe(unfinished) == 0) ::unlink(unfinished.c_str());
    const bool known = same_name(last_error_.name, from) && last_error_.error != 0;
    report(FileTrouble{FileTrouble::Action::save,
                       to,
                       {directory},
                       known ? last_error_.error : EIO,
                       !known || last_error_.old_file_kept});
}

bool DosFiles::add_starting_file(const char* name) {
    if (!is_plain_name(name)) return false;
    std::error_code ec;
    // Whatever has the name counts as there, even a folder or a dangling link, and is left alone.
    if (fs::symlink_status(resolve(directory, name), ec).type() != fs::file_type::not_found) return true;
    std::vector<uint8_t> bytes;
    bool found = false;
    for (const fs::path& folder : shared_folders) {
        int error = 0;
        const int fd = open_regular(resolve(folder, name), O_RDONLY, error);
        if (fd < 0) continue;
        bytes.resize(kLargestStartingFile);
        const ssize_t n = read_some(fd, bytes.data(), bytes.size());
        ::close(fd);
        // A copy that cannot be read is passed over for the one in the next folder.
        if (n < 0) continue;
        bytes.resize(static_cast<size_t>(n));
        found = true;
        break;
    }
    if (!found) return true;  // nothing to start from: the game asks for the file as it would anyway

    const fs::path path = directory / name;
    // O_EXCL makes creation and the check for an existing file one step, so a file that appeared
    // since the first look is kept and counts as success.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0 && errno == EEXIST) return true;
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        write_all(fd, bytes.data(), bytes.size(), error);
        if (error == 0) error = sync_fd(fd);
        if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
        if (error == 0) error = sync_folder(directory);
        // A partial copy must go: the next start would find the name taken and accept it as the
        // player's own file.
        if (error != 0) ::unlink(path.c_str());
    }
    if (error == 0) return true;
    report(FileTrouble{FileTrouble::Action::save, name, {directory}, error});
    return false;
}

// Closes what is still open without syncing or reporting errors; a caller that needs the result
// must use commit and close.
DosFiles::~DosFiles() {
    for (Handle& handle : handles_) {
        if (handle.fd >= 0) ::close(handle.fd);
        handle = Handle{};
    }
}
