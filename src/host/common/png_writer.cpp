/*
 * Encodes an RGB image to PNG bytes in memory with libpng, then writes them to a file in one go,
 * so a failed encoding leaves an existing file untouched.
 */
#include "host/common/png_writer.h"

#include <png.h>

#include <fstream>

std::vector<uint8_t> encode_png(const RgbImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    // Three bytes a pixel; with the row stride of 0 below, rows are taken as packed without
    // padding, as RgbImage stores them.
    png.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgb.data(), 0, nullptr)) return {};
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgb.data(), 0, nullptr)) return {};
    bytes.resize(size);
    return bytes;
}

bool write_png(const std::filesystem::path& file, const RgbImage& image) {
    const std::vector<uint8_t> bytes = encode_png(image);
    if (bytes.empty()) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out a write error still hidden by buffering.
    return static_cast<bool>(out.flush());
}
