/*
 * Copies the rendered pixels into an RGB image, masking off the top byte of each, and returns what
 * write_png reports.
 */
#include "host/common/screen_shot.h"

#include "host/common/png_writer.h"
#include "host/common/screen_image.h"

bool write_screen_png(const std::filesystem::path& file, const ScreenImage& screen) {
    RgbImage image(screen.width, screen.height);
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x)
            image.set(x, y, screen.pixels[static_cast<size_t>(y * screen.width + x)] & 0xFFFFFF);
    }
    return write_png(file, image);
}
