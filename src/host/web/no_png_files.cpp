// The page writes no PNG files (the browser build has no libpng): the test mode keeps a script's shots on
// its canvas instead (WebScriptFront::write_shot), and the page never asks for a picture file. Should
// anything still ask, it is told plainly.
#include <cerrno>
#include <iostream>

#include "host/common/png_writer.h"

std::vector<uint8_t> encode_png(const RgbImage&) {
    return {};
}

bool write_png(const std::filesystem::path& file, const RgbImage&) {
    std::cerr << "aerodrome: the page writes no PNG files (" << file.string() << ")\n";
    errno = ENOTSUP;
    return false;
}
