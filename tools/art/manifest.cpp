/*
 * Turns the picture list into entries, in file order, one for each line that holds words. The
 * first word picks the form of the rest, and a line that does not fit its form ends the whole read
 * with an error.
 */
#include "art/manifest.h"

#include <fstream>
#include <sstream>

#include "art/error.h"

namespace art {

std::vector<ManifestEntry> read_manifest(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail(path, "cannot be read");
    std::vector<ManifestEntry> entries;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        ManifestEntry e;
        // Set before any parsing so that the errors below can use it.
        e.where = path + ":" + std::to_string(number);
        if (!(words >> e.area)) continue;
        if (e.area == "bank") {
            std::string kind;
            if (!(words >> e.bank >> kind >> e.source) || e.bank < 0 || e.bank > 18 ||
                (kind != "views" && kind != "picture"))
                fail(e.where, "expected: bank N views|picture SOURCE (N 0..18)");
            e.views = kind == "views";
            // Bank lines carry no name, so bank 7 gets the name "bank 7".
            e.name = "bank " + std::to_string(e.bank);
        } else if (e.area == "data" || e.area == "cockpit" || e.area == "scene") {
            if (!(words >> e.name >> e.source)) fail(e.where, "expected: " + e.area + " NAME SOURCE");
        } else {
            fail(e.where, "unknown area \"" + e.area + "\" (data, cockpit, bank or scene)");
        }
        entries.push_back(e);
    }
    return entries;
}

}  // namespace art
