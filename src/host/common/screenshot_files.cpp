/*
 * Works out a screenshot's folder and name without creating either. A setting is taken as given;
 * the fallbacks must be existing folders, except the game directory, which is the unchecked last
 * resort. File checks use an error code, so a failed lookup counts as absent instead of throwing.
 */
#include "host/common/screenshot_files.h"

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string home() {
    const char* h = std::getenv("HOME");
    // getenv gives null for an unset variable, which must not reach std::string.
    return h ? h : "";
}

bool is_folder(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

// XDG_PICTURES_DIR="$HOME/Pictures" in the user's user-dirs.dirs.
fs::path pictures_from_user_dirs() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path dirs =
        (config && *config ? fs::path(config) : fs::path(home()) / ".config") / "user-dirs.dirs";
    std::ifstream in(dirs);
    std::string line;
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        // The key must start the line, so commented-out entries are passed over, and the first
        // match wins.
        if (line.compare(0, kKey.size(), kKey) != 0) continue;
        std::string value = line.substr(kKey.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With HOME as /root, $HOME/Pictures becomes /root/Pictures.
        if (value.compare(0, 5, "$HOME") == 0) value = home() + value.substr(5);
        return value;
    }
    return {};
}

// Pads to two digits, 7 giving "07"; higher digits are dropped.
std::string two(int n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

fs::path screenshot_folder(const std::string& setting, const fs::path& game_dir) {
    if (!setting.empty()) {
        if (setting.compare(0, 2, "~/") == 0) return fs::path(home()) / setting.substr(2);
        return setting;
    }
    if (const fs::path configured = pictures_from_user_dirs(); is_folder(configured)) return configured;
    if (!home().empty() && is_folder(fs::path(home()) / "Pictures")) return fs::path(home()) / "Pictures";
    return game_dir;
}

fs::path new_screenshot_path(const fs::path& folder, const std::tm& t, bool window) {
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 4 give 2024-05.
    const std::string stem = "aerodrome-" + std::to_string(t.tm_year + 1900) + "-" + two(t.tm_mon + 1) + "-" +
                             two(t.tm_mday) + "-" + two(t.tm_hour) + two(t.tm_min) + two(t.tm_sec) +
                             (window ? "-window" : "");
    fs::path p = folder / (stem + ".png");
    std::error_code ec;
    // The plain name counts as the first, so numbering starts at 2 and rises until a name is free.
    for (int n = 2; fs::exists(p, ec); ++n) p = folder / (stem + "-" + std::to_string(n) + ".png");
    return p;
}
