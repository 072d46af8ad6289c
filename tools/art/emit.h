// Writes the compiled pictures as C++: constant byte arrays of the image areas, the picture positions of
// the data area and the cockpit bank, and a catalogue of every picture for the art dump and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct CompiledArea {
    uint16_t id = 0;     // image_area:: id
    std::string symbol;  // array name
    std::vector<uint8_t> bytes;
};

struct CatalogueEntry {
    uint16_t area = 0;
    uint16_t position = 0;
    int anchor_x = 0, anchor_y = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // the extent the source declared
    std::string name;
    std::string field;  // the DataAreaPictures / CockpitPictures field, or empty
};

void write_generated(const std::string& dir, const std::vector<CompiledArea>& areas,
                     const std::vector<CatalogueEntry>& catalogue);

}  // namespace art
