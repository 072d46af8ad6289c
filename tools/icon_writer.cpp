// Paints the program's icon from art/ and writes it as PNG at the sizes a desktop asks for:
// icon_writer ART_DIR OUT_DIR  makes OUT_DIR/32.png, 64.png, 128.png and 256.png.
// The 64-pixel picture is art/icons/icon.art with the British roundel and the German cross (the pilot
// lists' badges) at its lower corners; 128 and 256 are it enlarged pixel for pixel, 32 its half.
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "art/drawing.h"
#include "art/error.h"
#include "host/common/screen_image.h"

namespace {

constexpr int kSize = 64;

struct Badge {
    const char* source;
    int x, y;  // where its anchor goes
};
constexpr Badge kBadges[] = {{"data/roundel_badge.art", 10, 53}, {"data/cross_badge.art", 53, 53}};

struct Rgba {
    int size = 0;
    std::vector<uint8_t> bytes;  // 4 a pixel, rows from the top
    uint8_t* at(int x, int y) { return &bytes[static_cast<size_t>((y * size + x) * 4)]; }
};

art::Canvas paint(art::ArtLibrary& library) {
    art::Canvas icon = art::draw_picture(library, "icons/icon.art", "icon").canvas;
    for (const Badge& b : kBadges) {
        const art::Picture badge = art::draw_picture(library, b.source, b.source);
        art::Canvas placed(0, 0, kSize - 1, kSize - 1);
        for (int y = badge.canvas.top(); y <= badge.canvas.bottom(); ++y)
            for (int x = badge.canvas.left(); x <= badge.canvas.right(); ++x)
                placed.set(x - badge.anchor_x + b.x, y - badge.anchor_y + b.y, badge.canvas.get(x, y));
        icon.overlay(placed);
    }
    return icon;
}

// Each cell in its EGA colour, `factor` pixels square; empty cells are transparent.
Rgba enlarged(const art::Canvas& icon, int factor) {
    Rgba out{kSize * factor, std::vector<uint8_t>(static_cast<size_t>(kSize * factor * kSize * factor) * 4)};
    for (int y = 0; y < out.size; ++y)
        for (int x = 0; x < out.size; ++x) {
            const art::Cell c = icon.get(x / factor, y / factor);
            if (c == art::kEmpty) continue;
            const uint32_t rgb = sixteen_colours()[static_cast<size_t>(art::ega_of(c))];
            uint8_t* p = out.at(x, y);
            p[0] = static_cast<uint8_t>(rgb >> 16), p[1] = static_cast<uint8_t>(rgb >> 8);
            p[2] = static_cast<uint8_t>(rgb), p[3] = 255;
        }
    return out;
}

// Each 2 x 2 block averaged, the colours weighted by their opacity.
Rgba halved(Rgba& big) {
    Rgba out{big.size / 2, std::vector<uint8_t>(big.bytes.size() / 4)};
    for (int y = 0; y < out.size; ++y)
        for (int x = 0; x < out.size; ++x) {
            int sum[4] = {};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const uint8_t* p = big.at(x * 2 + dx, y * 2 + dy);
                    for (int i = 0; i < 3; ++i) sum[i] += p[i] * p[3];
                    sum[3] += p[3];
                }
            uint8_t* q = out.at(x, y);
            for (int i = 0; i < 3; ++i) q[i] = static_cast<uint8_t>(sum[3] ? sum[i] / sum[3] : 0);
            q[3] = static_cast<uint8_t>(sum[3] / 4);
        }
    return out;
}

void write_png(const std::string& path, Rgba& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.size);
    png.height = static_cast<png_uint_32>(image.size);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.bytes.data(), 0, nullptr))
        art::fail(path, std::string("cannot be written: ") + png.message);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_writer ART_DIR OUT_DIR\n");
        return 2;
    }
    try {
        art::ArtLibrary library(argv[1]);
        const art::Canvas icon = paint(library);
        const std::string out = argv[2];
        Rgba base = enlarged(icon, 1);
        Rgba half = halved(base);
        write_png(out + "/32.png", half);
        write_png(out + "/64.png", base);
        for (int factor : {2, 4}) {
            Rgba big = enlarged(icon, factor);
            write_png(out + "/" + std::to_string(kSize * factor) + ".png", big);
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "icon_writer: %s\n", e.what());
        return 1;
    }
}
