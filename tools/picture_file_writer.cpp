// Paints the full-screen pictures of art/ and writes them as picture files (.SCN):
// picture_file_writer ART_DIR OUT_DIR
#include <cstdio>
#include <fstream>
#include <string>

#include "art/drawing.h"
#include "art/error.h"
#include "art/manifest.h"
#include "art/span_encoder.h"

namespace {

int write_all(const std::string& art_dir, const std::string& out_dir) {
    art::ArtLibrary library(art_dir);
    for (const art::ManifestEntry& e : art::read_manifest(library.path("pictures.txt"))) {
        // The other areas go into the generated data, not into files.
        if (e.area != "scene") continue;
        const art::Picture p = art::draw_picture(library, e.source, e.name);
        if (p.start_row < 0)
            art::fail(e.where, e.source + " is not a full-screen picture (no \"screen\" line)");
        const std::vector<uint8_t> bytes = art::encode_picture_file(p.canvas, p.start_row, e.name);
        const std::string path = out_dir + "/" + e.name;
        // Binary mode keeps bytes equal to a newline from being translated on platforms that do
        // so.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Also catches a failed open, because writing to a stream without an open file sets its
        // error state. Files finished for earlier entries stay on disk.
        if (!out) art::fail(path, "cannot be written");
    }
    return 0;
}

}  // namespace

// Exit status 2 means wrong arguments and 1 a failure reported by exception, which ends the run at
// the first bad picture.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: picture_file_writer ART_DIR OUT_DIR\n");
        return 2;
    }
    try {
        return write_all(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picture_file_writer: %s\n", e.what());
        return 1;
    }
}
