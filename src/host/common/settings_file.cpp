/*
 * Finds the settings file, creates it on first use and loads it. load_settings_file looks at what
 * is at the path: a missing file is written from the default text, while an existing one must be a
 * regular file of modest size before its text goes to parse_settings. Each failure on the way adds
 * one message and returns the defaults, so the caller gets usable settings in any case.
 */
#include "host/common/settings_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kLargestFile = 1 << 20;  // far more than any settings file needs

// Creates the file only if nothing is there yet, so a file that appears meanwhile is never overwritten.
bool write_new_file(const fs::path& file, const std::string& text, std::string& reason) {
    std::FILE* out = std::fopen(file.c_str(), "wx");
    if (!out) {
        reason = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // fclose may change errno, so the reason for a failed write is kept before it.
    const int saved = errno;
    // fclose comes first in the test so that the file is closed either way. Its result counts
    // because buffered text may reach the disk only then, and a full disk can show up here after a
    // fwrite that seemed to work.
    if (std::fclose(out) != 0 || !written) {
        reason = std::strerror(written ? errno : saved);
        std::error_code ignored;
        fs::remove(file, ignored);  // a cut-off file would read as the player's own
        return false;
    }
    return true;
}

}  // namespace

std::optional<fs::path> settings_path() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME is passed over, and HOME is tried as if it were not
    // set.
    if (config && *config && fs::path(config).is_absolute())
        return fs::path(config) / "aerodrome" / "aerodrome.conf";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".config" / "aerodrome" / "aerodrome.conf";
    return std::nullopt;
}

Settings load_settings_file(const fs::path& file, const HostInputNames& names,
                            std::vector<std::string>& problems) {
    const std::string name = file.string();
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // This has to come before the test of ec, since status may set ec for a missing file too.
    if (status.type() == fs::file_type::not_found) {
        std::string reason;
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            problems.push_back(name + ": cannot make its folder (" + ec.message() + "); using the defaults");
        } else if (!write_new_file(file, default_settings_text(), reason)) {
            problems.push_back(name + ": cannot write the default settings (" + reason +
                               "); using the defaults");
        }
        return Settings{};
    }
    if (ec || status.type() != fs::file_type::regular) {
        problems.push_back(name + ": " + (ec ? ec.message() : "not a plain file") + "; using the defaults");
        return Settings{};
    }
    // On failure file_size returns the largest possible value, so that case also ends here with
    // the defaults.
    if (fs::file_size(file, ec) > kLargestFile) {
        problems.push_back(name + ": too large for a settings file; using the defaults");
        return Settings{};
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text(in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string());
    if (!in.is_open() || in.bad()) {
        problems.push_back(name + ": cannot be read (" + std::strerror(errno) + "); using the defaults");
        return Settings{};
    }
    return parse_settings(text, name, names, problems);
}
