// Every built-in picture by name: the image area and position it lies at, the point the game draws it at
// and the box its source may paint. Read by the art dump and the tests; the game itself uses the
// positions of data/image_areas.h.
#pragma once

#include <cstdint>
#include <span>

struct ArtPicture {
    uint16_t area;      // an image_area:: id
    uint16_t position;  // byte offset of the picture within the area
    int16_t anchor_x;   // where the game puts the anchor (0, 0 for the views of a bank)
    int16_t anchor_y;
    int16_t left;  // the box the source may paint, in the same coordinates
    int16_t top;
    int16_t right;
    int16_t bottom;
    const char* name;
};

std::span<const ArtPicture> art_catalogue();
