// Pictures as PNG files (8-bit RGB, compressed by libpng), for screenshots and the art sheets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3 bytes, rows from the top

    RgbImage() = default;
    RgbImage(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3) {}
    void set(int x, int y, uint32_t colour_rgb) {  // 0xRRGGBB
        uint8_t* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
        p[0] = static_cast<uint8_t>(colour_rgb >> 16);
        p[1] = static_cast<uint8_t>(colour_rgb >> 8);
        p[2] = static_cast<uint8_t>(colour_rgb);
    }
};

// The whole PNG file as bytes; empty if libpng could not encode the image.
std::vector<uint8_t> encode_png(const RgbImage& image);
// Writes the PNG; false (and errno set by the stream) when the file cannot be written.
bool write_png(const std::filesystem::path& file, const RgbImage& image);
