/*
 * Prepares the path of a new session's recording and thins out the old ones first. The folder is
 * made if needed, its files are filtered by the strict name form, sorted oldest first and removed
 * from the front, and then a free name is built from the local time. The path is only returned,
 * not created, so a second call within the same second gives the same name unless the caller has
 * made the file by then.
 */
#include "host/common/session_recordings.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "host/common/local_time.h"
#include "host/common/recording_format.h"

namespace fs = std::filesystem;

namespace {

// "2024-05-01_10-00-00.aerorec", or with "-2", "-3" ... for a second session in the same second.
bool is_session_name(const std::string& name) {
    static constexpr std::string_view kForm = "dddd-dd-dd_dd-dd-dd";
    const std::string_view extension = recording::kExtension;
    if (name.size() < kForm.size() + extension.size() || !name.ends_with(extension)) return false;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t i = 0; i < kForm.size(); ++i) {
        if (kForm[i] == 'd' ? !digit(name[i]) : name[i] != kForm[i]) return false;
    }
    const std::string_view rest(name.data() + kForm.size(), name.size() - kForm.size() - extension.size());
    if (rest.empty()) return true;
    return rest.size() >= 2 && rest[0] == '-' && std::all_of(rest.begin() + 1, rest.end(), digit);
}

}  // namespace

std::optional<fs::path> next_session_recording(const fs::path& player_dir, int keep, std::string& error) {
    const fs::path folder = player_dir / "recordings";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        error = "cannot make the folder " + folder.string() + " for the session's recording";
        return std::nullopt;
    }
    std::vector<fs::path> old;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && is_session_name(entry.path().filename().string()))
            old.push_back(entry.path());
    }
    // The names sort as the times they hold (a second session of one second after the first).
    std::sort(old.begin(), old.end(), [](const fs::path& a, const fs::path& b) {
        const std::string x = a.stem().string(), y = b.stem().string();
        // Within one second the shorter name goes first, so "-9" sorts before "-10"; plain text
        // order would put "-10" first.
        return x.size() != y.size() && x.compare(0, 19, y, 0, 19) == 0 ? x.size() < y.size() : x < y;
    });
    // With keep 5 and seven old files, i + 4 < 7 removes the first three, and the new file makes
    // five. A keep of 1 or less removes all of them.
    for (size_t i = 0; i + static_cast<size_t>(std::max(keep - 1, 0)) < old.size(); ++i)
        fs::remove(old[i], ec);

    const std::string stem = local_time_text("%Y-%m-%d_%H-%M-%S");
    fs::path file = folder / (stem + recording::kExtension);
    for (int n = 2; fs::exists(file, ec); ++n)
        file = folder / (stem + "-" + std::to_string(n) + recording::kExtension);
    return file;
}
