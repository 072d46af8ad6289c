// Compiles the built-in pictures of art/ into the span images, image areas and banks of the game's data,
// written as C++ into the generated directory: art_compiler ART_DIR OUT_DIR
#include <cstdio>
#include <string>
#include <vector>

#include "art/drawing.h"
#include "art/emit.h"
#include "art/error.h"
#include "art/manifest.h"
#include "art/span_encoder.h"
#include "art/views.h"
#include "data/image_areas.h"

namespace {

using image_area::kBank0;
using image_area::kCockpit;
using image_area::kDataArea;

void append(std::vector<uint8_t>& area, const std::vector<uint8_t>& picture) {
    area.insert(area.end(), picture.begin(), picture.end());
}

// Gives the offset at which the next picture will start, so it must be asked for before that
// picture is appended. An area of 0xFFFF bytes still passes, because its end fits in 16 bits; one
// byte more fails.
uint16_t position_in(const std::vector<uint8_t>& area, const std::string& what) {
    if (area.size() > 0xFFFF) art::fail(what, "the area has grown past 64 KB");
    return static_cast<uint16_t>(area.size());
}

// A bank: the offset table (its first word is the table's size), then the pictures in order.
std::vector<uint8_t> make_bank(const std::vector<std::vector<uint8_t>>& pictures, const std::string& what) {
    // The table's space is reserved before any picture goes in, so offsets count from the start of
    // the bank. With three pictures the table takes 6 bytes and the first offset is 6.
    std::vector<uint8_t> bank(2 * pictures.size());
    for (size_t k = 0; k < pictures.size(); ++k) {
        const uint16_t at = position_in(bank, what);
        bank[2 * k] = static_cast<uint8_t>(at & 0xFF);
        bank[2 * k + 1] = static_cast<uint8_t>(at >> 8);
        append(bank, pictures[k]);
    }
    // The check inside the loop sees the size only before each picture, so the last one needs this
    // test. Exactly 0x10000 bytes is allowed, since no offset has to point at the end.
    if (bank.size() > 0x10000)
        art::fail(what, "the bank holds " + std::to_string(bank.size()) + " bytes, over 64 KB");
    return bank;
}

// Walks the manifest once, gathering data and cockpit pictures into two shared areas while each
// bank entry gets an area of its own. Output is written only after every picture has been drawn
// and encoded, so an error in either step ends the run before that.
int compile(const std::string& art_dir, const std::string& out_dir) {
    art::ArtLibrary library(art_dir);
    const std::vector<art::ManifestEntry> manifest = art::read_manifest(library.path("pictures.txt"));

    std::vector<uint8_t> data_area, cockpit;
    std::vector<art::CatalogueEntry> catalogue;
    std::vector<art::CompiledArea> banks;
    for (const art::ManifestEntry& e : manifest) {
        if (e.area == "scene") continue;
        if (e.area == "data" || e.area == "cockpit") {
            std::vector<uint8_t>& area = e.area == "data" ? data_area : cockpit;
            const art::Picture p = art::draw_picture(library, e.source, e.name);
            const uint16_t at = position_in(area, e.where);
            append(area, art::encode_span_image(p.canvas, p.anchor_x, p.anchor_y, e.name));
            catalogue.push_back({e.area == "data" ? kDataArea : kCockpit, at, p.anchor_x, p.anchor_y,
                                 p.extent_left, p.extent_top, p.extent_right, p.extent_bottom, e.name,
                                 e.name});
            continue;
        }
        // Entries that are neither scene, data nor cockpit end up here. The two lists below grow
        // in step, so index k means the same picture in both.
        const uint16_t id = static_cast<uint16_t>(kBank0 + e.bank);
        std::vector<std::vector<uint8_t>> pictures;
        std::vector<art::CatalogueEntry> entries;
        if (e.views) {
            const art::Model& model = library.model(e.source);
            for (int n = 0; n < art::kViewCount; ++n) {
                const std::string name = e.name + " view " + std::to_string(n);
                pictures.push_back(art::encode_span_image(art::render_view(model, n), 0, 0, name));
                // The position stays 0 until the bank is laid out. The bounds are the canvas
                // limits of a rendered view, whose anchor is (0, 0).
                entries.push_back({id, 0, 0, 0, -127, -127, 127, 127, name, ""});
            }
        } else {
            const art::Picture p = art::draw_picture(library, e.source, e.name);
            pictures.push_back(art::encode_span_image(p.canvas, p.anchor_x, p.anchor_y, e.name));
            entries.push_back({id, 0, p.anchor_x, p.anchor_y, p.extent_left, p.extent_top, p.extent_right,
                               p.extent_bottom, e.name, ""});
        }
        art::CompiledArea bank{id, "bank_" + std::to_string(e.bank), make_bank(pictures, e.where)};
        for (size_t k = 0; k < entries.size(); ++k) {
            // Reads the offset back from the bank's own table, low byte first, so catalogue and
            // bank cannot disagree. For a bank of 37 views the table is 74 bytes long, which is
            // the position of view 0.
            entries[k].position = static_cast<uint16_t>(bank.bytes[2 * k] | (bank.bytes[2 * k + 1] << 8));
            catalogue.push_back(entries[k]);
        }
        banks.push_back(std::move(bank));
    }
    // The result is dropped; the call is made for its size check, as the last picture appended may
    // have passed the limit.
    position_in(data_area, "the data area");
    position_in(cockpit, "the cockpit bank");
    std::vector<art::CompiledArea> areas{{kDataArea, "data_area", data_area},
                                         {kCockpit, "cockpit_area", cockpit}};
    for (art::CompiledArea& b : banks) areas.push_back(std::move(b));
    art::write_generated(out_dir, areas, catalogue);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: art_compiler ART_DIR OUT_DIR\n");
        return 2;
    }
    try {
        return compile(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "art_compiler: %s\n", e.what());
        return 1;
    }
}
