/*
 * Writes the contact sheets into one directory at twice their size, the whole CGA set first and
 * then the EGA set, told apart by a file name prefix. The art_dump functions draw the sheets, and
 * write_sheet() enlarges, saves and reports. A sheet that cannot be written does not stop the run:
 * the failure is kept in `ok` and decides the result at the end.
 */
#include "host/headless/art_dump.h"

#include <cstdio>
#include <string>

#include "host/headless/art_dump_parts.h"

namespace {

bool write_sheet(const std::filesystem::path& file, const ArtSheet& sheet) {
    if (write_png(file, sheet.enlarged(2))) return true;
    std::fprintf(stderr, "aerodrome: cannot write %s\n", file.string().c_str());
    return false;
}

}  // namespace

int dump_art(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "aerodrome: cannot make the directory %s: %s\n", dir.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    bool ok = true;
    for (const bool cga : {true, false}) {
        const std::string p = cga ? "cga_" : "ega_";
        // The call stands to the left of `&& ok`, so an earlier failure cannot short-circuit it
        // and the later sheets are still attempted.
        ok = write_sheet(dir / (p + "data_area.png"), art_dump::data_area_sheet(cga)) && ok;
        ok = write_sheet(dir / (p + "cockpit_pieces.png"), art_dump::cockpit_pieces_sheet(cga)) && ok;
        ok = write_sheet(dir / (p + "cockpit_british.png"), art_dump::cockpit_views_sheet(cga, false)) && ok;
        ok = write_sheet(dir / (p + "cockpit_german.png"), art_dump::cockpit_views_sheet(cga, true)) && ok;
        ok = write_sheet(dir / (p + "effects.png"), art_dump::effects_sheet(cga)) && ok;
        ok = write_sheet(dir / (p + "awards.png"), art_dump::award_sheet(cga)) && ok;
        for (int bank = 0; bank < 4; ++bank)
            ok = write_sheet(dir / (p + "bank_" + std::to_string(bank) + ".png"),
                             art_dump::bank_views_sheet(cga, bank)) &&
                 ok;
        ok = write_sheet(dir / (p + "range.png"), art_dump::range_sheet(cga)) && ok;
        for (const char* name : {"TITLE", "SIDE", "BUNIF", "GUNIF", "CRASH"}) {
            const std::optional<ArtSheet> sheet =
                art_dump::picture_file_sheet(cga, std::string(name) + ".SCN");
            if (!sheet) {
                // Both passes look for the same files, so only the CGA pass prints the notice; a
                // missing file leaves `ok` as it was.
                if (cga)
                    std::fprintf(stderr, "aerodrome: %s.SCN is not in the current directory; left out\n",
                                 name);
                continue;
            }
            ok = write_sheet(dir / (p + name + ".png"), *sheet) && ok;
        }
    }
    return ok ? 0 : 1;
}
