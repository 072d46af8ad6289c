// A small reader for the PNGs our encoder writes (8-bit RGB, stored deflate blocks): it checks every
// CRC, the zlib header and the Adler-32, and gives back the pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/common/png_writer.h"

inline uint32_t read_be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// Empty `error` on success.
inline RgbImage decode_stored_png(const std::vector<uint8_t>& png, std::string& error) {
    RgbImage image;
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin())) {
        error = "no PNG signature";
        return image;
    }
    std::vector<uint8_t> zlib;
    size_t at = 8;
    bool ended = false;
    while (at + 12 <= png.size() && !ended) {
        const uint32_t length = read_be32(png, at);
        const std::string type(png.begin() + static_cast<long>(at) + 4,
                               png.begin() + static_cast<long>(at) + 8);
        const std::span<const uint8_t> typed(png.data() + at + 4, length + 4);
        if (crc32(typed) != read_be32(png, at + 8 + length)) {
            error = "bad CRC in " + type;
            return image;
        }
        const uint8_t* data = png.data() + at + 8;
        if (type == "IHDR") {
            std::vector<uint8_t> h(data, data + length);
            image.width = static_cast<int>(read_be32(h, 0));
            image.height = static_cast<int>(read_be32(h, 4));
            if (h[8] != 8 || h[9] != 2) error = "not 8-bit RGB";
        } else if (type == "IDAT") {
            zlib.insert(zlib.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended || !error.empty()) {
        if (error.empty()) error = "no IEND";
        return image;
    }
    if (zlib.size() < 6 || ((zlib[0] << 8) | zlib[1]) % 31 != 0 || (zlib[0] & 0x0F) != 8) {
        error = "bad zlib header";
        return image;
    }
    std::vector<uint8_t> raw;
    size_t z = 2;
    for (bool last = false; !last;) {
        if (z + 5 > zlib.size() || (zlib[z] & 0x06) != 0) {
            error = "not a stored block";
            return image;
        }
        last = zlib[z] & 1;
        const unsigned n = zlib[z + 1] | zlib[z + 2] << 8, nn = zlib[z + 3] | zlib[z + 4] << 8;
        if ((n ^ 0xFFFF) != nn || z + 5 + n > zlib.size()) {
            error = "bad stored block length";
            return image;
        }
        raw.insert(raw.end(), zlib.begin() + static_cast<long>(z) + 5,
                   zlib.begin() + static_cast<long>(z + 5 + n));
        z += 5 + n;
    }
    if (z + 4 != zlib.size() || adler32(raw) != read_be32(zlib, z)) {
        error = "bad Adler-32";
        return image;
    }
    const size_t row = static_cast<size_t>(image.width) * 3;
    if (raw.size() != (row + 1) * static_cast<size_t>(image.height)) {
        error = "wrong amount of pixel data";
        return image;
    }
    image.rgb.clear();
    for (int y = 0; y < image.height; ++y) {
        const auto start = raw.begin() + static_cast<long>((row + 1) * static_cast<size_t>(y));
        if (*start != 0) error = "a row has a filter";
        image.rgb.insert(image.rgb.end(), start + 1, start + 1 + static_cast<long>(row));
    }
    return image;
}
