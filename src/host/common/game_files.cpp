/*
 * Collects the game's files for a recording and lays them out again for a replay. Both directions
 * read through DosFiles, so names match as they do for the game. gather_game_files stores the list
 * files whole and sums up the pictures; create compares those pictures with the ones found now,
 * writes the stored lists into a fresh temporary folder and returns folders that put it first.
 */
#include "host/common/game_files.h"

#include <cstdlib>
#include <fstream>
#include <optional>

#include "career/roster.h"
#include "career/scores.h"
#include "gfx/picture_file.h"
#include "pc/dos_files.h"

namespace {

// The whole file through the DOS layer (its names are matched as DOS matches them); nothing if it is not
// there or cannot be read.
std::optional<std::vector<uint8_t>> read_whole(DosFiles& files, const char* name) {
    // As with a DOS call, carry marks failure; otherwise ax is the file handle here, and after a
    // read the byte count, 0 at the end of the file.
    const DosResult opened = files.open(name, 0);
    if (opened.carry) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    for (;;) {
        const DosResult r = files.read(opened.ax, chunk, sizeof chunk);
        if (r.carry) {
            files.close(opened.ax);
            return std::nullopt;
        }
        if (r.ax == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + r.ax);
    }
    files.close(opened.ax);
    return bytes;
}

}  // namespace

void gather_game_files(DosFiles& files, recording::Header& header) {
    for (const char* name : {kRosterFileName, kScoresFileName}) {
        recording::StoredFile f;
        f.name = name;
        if (auto bytes = read_whole(files, name)) {
            f.present = true;
            f.bytes = std::move(*bytes);
        }
        header.list_files.push_back(std::move(f));
    }
    // A picture that cannot be read gets no entry, and create takes a missing entry to mean that
    // it was absent.
    for (const char* name : picture_file_names) {
        if (auto bytes = read_whole(files, name)) {
            header.seen_files.push_back(
                {name, bytes->size(), recording::crc32_of(bytes->data(), bytes->size())});
        }
    }
}

PrivateGameDir::~PrivateGameDir() {
    // With ec a failed deletion is not thrown, which a destructor must not do. An empty path_
    // means that no folder was made.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::optional<GameFolders> PrivateGameDir::create(const GameFolders& real, const recording::Header& header,
                                                  std::vector<std::string>& warnings, std::string& error) {
    DosFiles files;
    files.directory = real.own;
    files.shared_folders = real.shared;
    files.shared_names.assign(picture_file_names.begin(), picture_file_names.end());
    for (const char* name : picture_file_names) {
        const bool now = read_whole(files, name).has_value();
        bool then = false;
        for (const recording::SeenFile& s : header.seen_files) then = then || s.name == name;
        // Another drawing of a picture changes only pixels; its absence changes what the program does.
        if (then && !now)
            warnings.push_back(std::string(name) + " is missing here: the replay may show the disk prompt");
        if (now && !then)
            warnings.push_back(std::string(name) + " was missing when this was recorded; it is here");
    }

    // mkdtemp replaces the X's in place, so the string must be writable and holds the real name
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "aerodrome-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a folder for the replay's copy of the game's files in " +
                std::filesystem::temp_directory_path().string();
        return std::nullopt;
    }
    // Set before any file is written, so the destructor clears the folder away even when a write
    // below fails.
    path_ = pattern;
    for (const char* name : {kRosterFileName, kScoresFileName}) {
        for (const recording::StoredFile& f : header.list_files) {
            if (f.name != name || !f.present) continue;
            std::ofstream out(path_ / name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(f.bytes.data()),
                      static_cast<std::streamsize>(f.bytes.size()));
            // Buffered bytes reach the file here, so a full disk shows now; a failed open has left
            // the stream failed and is caught too.
            if (!out.flush()) {
                error = "cannot write the replay's copy of " + f.name + " in " + path_.string();
                return std::nullopt;
            }
        }
    }
    GameFolders folders{path_, {real.own}, false};
    folders.shared.insert(folders.shared.end(), real.shared.begin(), real.shared.end());
    return folders;
}
