// The visible page of the PC written as a PNG at its own size (320 x 200, or 640 x 200 for text).
#pragma once

#include <filesystem>

struct ScreenImage;

bool write_screen_png(const std::filesystem::path& file, const ScreenImage& screen);
