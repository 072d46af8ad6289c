/*
 * Links the program to its page through a few JavaScript functions: pixels go out to the canvas,
 * and the game directory is saved when its listing of names, sizes and times changes. Installing
 * the starting files clears the remembered listing, so the next check finds a difference. Each
 * sleep notes when it ended, and turn_due measures from there.
 */
#include "host/web/web_page.h"

#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "game/pilot_record.h"
#include "host/common/steady_time.h"

// In web_library.js.
extern "C" {
void aero_web_show(const uint32_t* rgba, int width, int height);
void aero_web_keep_shot(const char* name);
void aero_web_save_files();
void aero_web_ended(int status);
}

namespace fs = std::filesystem;

namespace {

// Where the build puts the starting files inside the program.
const fs::path kStartingFiles = "/start";

// A file that cannot be opened reads as empty.
std::string file_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The case counts: ".lst" is not a list.
bool is_list(const fs::path& file) {
    return file.extension() == ".LST";
}

}  // namespace

WebPage::WebPage(fs::path game_dir) : game_dir_(std::move(game_dir)) {}

bool WebPage::install_starting_files(std::string& error) {
    // Two codes, so that an error on one file is not taken for the end of the directory walk.
    std::error_code ec, walk;
    for (fs::directory_iterator it(kStartingFiles, walk), end; !walk && it != end; it.increment(walk)) {
        const fs::directory_entry& entry = *it;
        const fs::path target = game_dir_ / entry.path().filename();
        const bool present = fs::exists(target, ec);
        // A list is kept for being there, whatever it holds, since it is the player's. Other files
        // are compared byte by byte, and an equal one is not rewritten.
        if (present && (is_list(target) || file_text(target) == file_text(entry.path()))) continue;
        // Without overwrite_existing, copying over a differing file would be an error.
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot put " + target.string() + " into the browser's storage: " + ec.message();
            return false;
        }
    }
    if (walk) {
        error = "the program holds no starting files: " + walk.message();
        return false;
    }
    saved_listing_.clear();  // whatever was installed is saved at the first check
    return true;
}

void WebPage::show(const ScreenImage& image) {
    // The canvas takes bytes in the order red, green, blue, alpha.
    rgba_.resize(image.pixels.size());
    for (size_t i = 0; i < rgba_.size(); ++i) {
        const uint32_t p = image.pixels[i];
        // Swaps red and blue and makes the pixel opaque: 0x112233 becomes 0xFF332211, which lies
        // in little-endian memory as 11 22 33 FF.
        rgba_[i] = 0xFF000000u | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
    }
    aero_web_show(rgba_.data(), image.width, image.height);
}

void WebPage::keep_shot(const std::string& name) {
    aero_web_keep_shot(name.c_str());
}

std::vector<std::string> WebPage::directory_listing() const {
    std::vector<std::string> listing;
    std::error_code ec, walk;
    // Entries stay in the order the directory gives them, so a changed order also counts as a
    // change.
    for (fs::directory_iterator it(game_dir_, walk), end; !walk && it != end; it.increment(walk)) {
        const fs::directory_entry& entry = *it;
        // With an error code these calls return a marker value instead of throwing, and the file
        // still gets its entry.
        const auto size = fs::file_size(entry.path(), ec);
        const auto time =
            static_cast<long long>(fs::last_write_time(entry.path(), ec).time_since_epoch().count());
        listing.push_back(entry.path().filename().string() + " " + std::to_string(size) + " " +
                          std::to_string(time));
    }
    return listing;
}

void WebPage::save_changed_files(uint64_t now_ns) {
    // The difference is unsigned, so now_ns must come from a clock that does not run backwards.
    if (now_ns - last_file_check_ns_ < kFileCheckNs) return;
    last_file_check_ns_ = now_ns;
    std::vector<std::string> listing = directory_listing();
    if (listing == saved_listing_) return;
    saved_listing_ = std::move(listing);
    aero_web_save_files();
}

void WebPage::sleep_ms(int ms) {
    emscripten_sleep(static_cast<unsigned>(ms));
    // Read after the sleep, so that the time slept does not count towards the next turn. `ms` must
    // not be negative, as the cast would make it a huge wait.
    last_turn_ns_ = steady_ns();
}

void page_program_ended(int status) {
    aero_web_ended(status);
}

// For the page's check of a roster the player loads.
extern "C" EMSCRIPTEN_KEEPALIVE int aero_web_pilot_record_bytes() {
    // Taken from the compiled record, so the page's check follows a change in its layout.
    return static_cast<int>(sizeof(PilotRecord));
}
