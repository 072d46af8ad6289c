/*
 * Turns colour names into cells, from entries read out of a palette file or defined in code, with
 * literal pairs as a fallback.
 */
#include "art/colour.h"

#include <fstream>
#include <sstream>

#include "art/error.h"

namespace art {

Cell Palette::lookup(const std::string& name) const {
    if (name == "none") return kEmpty;
    // Defined names are tried before the literal form; otherwise "3/15" packs to 0x3F.
    if (const auto it = named_.find(name); it != named_.end()) return it->second;
    const auto slash = name.find('/');
    if (slash != std::string::npos) {
        // std::stoi throws on text that is no number; swallowing that leads to the error below,
        // which quotes the whole name.
        try {
            const int cga = std::stoi(name.substr(0, slash));
            const int ega = std::stoi(name.substr(slash + 1));
            if (cga >= 0 && cga <= 7 && ega >= 0 && ega <= 15) return make_cell(cga, ega);
        } catch (const std::exception&) {
        }
    }
    throw ArtError("unknown colour \"" + name + "\" (a palette name, none, or cga/ega such as 3/15)");
}

void Palette::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail(path, "cannot be read");
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string name;
        int cga = 0, ega = 0;
        // Blank and comment lines are skipped but still counted, so errors give the true line
        // number.
        if (!(words >> name)) continue;
        if (!(words >> cga >> ega) || cga < 0 || cga > 7 || ega < 0 || ega > 15)
            fail(path + ":" + std::to_string(number), "expected: name cga(0..7) ega(0..15)");
        define(name, make_cell(cga, ega));
    }
}

}  // namespace art
