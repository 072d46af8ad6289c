// DOS file handles on files of one directory. Names are plain file names matched without regard to case,
// as DOS does; anything with a path in it is refused, so the program only reaches its own directory.
#include "pc/dos_files.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kFirstHandle = 5;  // 0..4 are the standard devices

bool is_plain_name(const char* name) {
    if (name == nullptr || *name == '\0') return false;
    if (std::strstr(name, "..") != nullptr) return false;
    return std::strpbrk(name, "/\\:") == nullptr;
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool same_name(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

bool is_read_only(const fs::path& path) {
    std::error_code ec;
    const fs::perms p = fs::status(path, ec).permissions();
    return !ec && (p & fs::perms::owner_write) == fs::perms::none;
}

DosResult failure(uint16_t code) {
    return DosResult{true, code, 0};
}

}  // namespace

// The file of that name in the directory: the exact name if it exists, else one that differs only in case,
// else the exact name (which does not exist yet).
fs::path DosFiles::resolve(const char* name) const {
    const fs::path exact = directory / name;
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    for (const auto& entry : fs::directory_iterator(directory, ec)) {
        if (same_name(entry.path().filename().string(), name)) return entry.path();
    }
    return exact;
}

int DosFiles::free_slot() const {
    for (size_t h = kFirstHandle; h < open_.size(); ++h) {
        if (!open_[h]) return static_cast<int>(h);
    }
    return -1;
}

bool DosFiles::valid(uint16_t handle) const {
    return handle >= kFirstHandle && handle < open_.size() && open_[handle];
}

DosResult DosFiles::attach(const fs::path& path, const char* mode, bool readable, bool writable) {
    const int slot = free_slot();
    if (slot < 0) return failure(dos_error::kTooManyOpenFiles);
    std::FILE* file = std::fopen(path.string().c_str(), mode);
    if (!file) return failure(errno == ENOENT ? dos_error::kFileNotFound : dos_error::kAccessDenied);
    const auto h = static_cast<size_t>(slot);
    open_[h] = file;
    readable_[h] = readable;
    writable_[h] = writable;
    paths_[h] = path;
    return DosResult{false, static_cast<uint16_t>(slot), 0};
}

DosResult DosFiles::create(const char* name, uint16_t attributes) {
    if (!is_plain_name(name)) return failure(dos_error::kPathNotFound);
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) return failure(dos_error::kPathNotFound);
    const fs::path path = resolve(name);
    if (fs::is_directory(path, ec) || (fs::exists(path, ec) && is_read_only(path))) {
        return failure(dos_error::kAccessDenied);
    }
    DosResult result = attach(path, "w+b", true, true);
    if (!result.carry && (attributes & 1)) {
        fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove, ec);
    }
    return result;
}

DosResult DosFiles::open(const char* name, uint8_t access) {
    if ((access & 7) > 2) return failure(dos_error::kInvalidAccessCode);
    if (!is_plain_name(name)) return failure(dos_error::kPathNotFound);
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) return failure(dos_error::kPathNotFound);
    const fs::path path = resolve(name);
    if (!fs::exists(path, ec)) return failure(dos_error::kFileNotFound);
    if (fs::is_directory(path, ec)) return failure(dos_error::kAccessDenied);
    const uint8_t mode = access & 7;
    if (mode != 0 && is_read_only(path)) return failure(dos_error::kAccessDenied);
    return attach(path, mode == 0 ? "rb" : "r+b", mode != 1, mode != 0);
}

DosResult DosFiles::close(uint16_t handle) {
    if (!valid(handle)) return failure(dos_error::kInvalidHandle);
    const int status = std::fclose(open_[handle]);
    open_[handle] = nullptr;
    paths_[handle].clear();
    if (status != 0) return failure(dos_error::kAccessDenied);
    return DosResult{};
}

DosResult DosFiles::read(uint16_t handle, void* buffer, uint16_t count) {
    if (!valid(handle)) return failure(dos_error::kInvalidHandle);
    if (!readable_[handle]) return failure(dos_error::kAccessDenied);
    std::FILE* file = open_[handle];
    std::fseek(file, 0, SEEK_CUR);  // a read may follow a write on the same stream
    const size_t n = std::fread(buffer, 1, count, file);
    if (std::ferror(file)) {
        std::clearerr(file);
        return failure(dos_error::kAccessDenied);
    }
    return DosResult{false, static_cast<uint16_t>(n), 0};
}

DosResult DosFiles::write(uint16_t handle, const void* buffer, uint16_t count) {
    if (!valid(handle)) return failure(dos_error::kInvalidHandle);
    if (!writable_[handle]) return failure(dos_error::kAccessDenied);
    std::FILE* file = open_[handle];
    std::fseek(file, 0, SEEK_CUR);
    std::fflush(file);
    const long position = std::ftell(file);
    std::error_code ec;
    const auto size = static_cast<long long>(fs::file_size(paths_[handle], ec));

    if (count == 0) {  // a write of nothing cuts (or stretches) the file at the current position
        fs::resize_file(paths_[handle], static_cast<uintmax_t>(position), ec);
        if (ec) return failure(dos_error::kAccessDenied);
        return DosResult{};
    }
    size_t fits = count;
    if (disk_free_bytes >= 0) {
        const long long growth = position + count - size;
        if (growth > disk_free_bytes) fits = static_cast<size_t>(count - (growth - disk_free_bytes));
    }
    const size_t n = fits ? std::fwrite(buffer, 1, fits, file) : 0;
    std::fflush(file);
    if (disk_free_bytes >= 0) {
        const long long growth = position + static_cast<long long>(n) - size;
        if (growth > 0) disk_free_bytes -= growth;
    }
    if (n < fits && std::ferror(file)) {
        std::clearerr(file);
        return failure(dos_error::kAccessDenied);
    }
    return DosResult{false, static_cast<uint16_t>(n), 0};
}

DosResult DosFiles::seek(uint16_t handle, uint8_t method, int32_t offset) {
    if (!valid(handle)) return failure(dos_error::kInvalidHandle);
    if (method > 2) return failure(dos_error::kInvalidFunction);
    std::FILE* file = open_[handle];
    std::fflush(file);
    long long base = 0;
    if (method == 1) base = std::ftell(file);
    if (method == 2) {
        std::error_code ec;
        base = static_cast<long long>(fs::file_size(paths_[handle], ec));
    }
    const long long target = base + offset;
    if (target < 0 || target > 0xFFFFFFFFll) return failure(dos_error::kInvalidFunction);
    if (std::fseek(file, static_cast<long>(target), SEEK_SET) != 0)
        return failure(dos_error::kInvalidFunction);
    const auto position = static_cast<uint32_t>(target);
    return DosResult{false, static_cast<uint16_t>(position & 0xFFFF), static_cast<uint16_t>(position >> 16)};
}

DosResult DosFiles::replace(const char* from, const char* to) {
    if (!is_plain_name(from) || !is_plain_name(to)) return failure(dos_error::kPathNotFound);
    std::error_code ec;
    const fs::path source = resolve(from);
    if (!fs::exists(source, ec)) return failure(dos_error::kFileNotFound);
    const fs::path target = resolve(to);
    if (fs::is_directory(target, ec) || (fs::exists(target, ec) && is_read_only(target))) {
        return failure(dos_error::kAccessDenied);
    }
    fs::rename(source, target, ec);
    if (ec) return failure(dos_error::kAccessDenied);
    return DosResult{};
}

DosFiles::~DosFiles() {
    for (std::FILE*& file : open_) {
        if (file) std::fclose(file);
        file = nullptr;
    }
}
