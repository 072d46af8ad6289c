// Reading back the PNGs the program writes, through libpng: the pixels as 8-bit RGB.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/common/png_writer.h"

// Empty `error` on success.
inline RgbImage decode_png(const std::vector<uint8_t>& bytes, std::string& error) {
    RgbImage image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = png.message;
        return image;
    }
    png.format = PNG_FORMAT_RGB;
    image = RgbImage(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) error = png.message;
    return image;
}
