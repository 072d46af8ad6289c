// Where the built-in span images live. The drawing register `image_bank` and the entries of the image-bank
// table hold one of these area ids; a picture position is a byte offset within its area.
#pragma once

#include <array>
#include <cstdint>

namespace image_area {
inline constexpr uint16_t kNone = 0;      // an empty bank-table entry
inline constexpr uint16_t kDataArea = 1;  // tick mark, badges, medals, propeller frames, wrecks
inline constexpr uint16_t kCockpit = 2;   // the cockpit-art bank: pictures at fixed positions, no table
// The banks of the image-bank table (entry k of the table holds kBank0 + k, or kNone for entries 5..7).
inline constexpr uint16_t kBank0 = 16;
}  // namespace image_area

struct ImageArea {
    const uint8_t* bytes = nullptr;
    uint32_t size = 0;
};

// The bytes of an area; {nullptr, 0} for an id that names none.
ImageArea image_area_bytes(uint16_t id);

// The image-bank table: 19 entries, indexed by a world object's bank number.
extern const std::array<uint16_t, 19> image_bank_table;

// Positions of the data area's pictures.
struct DataAreaPictures {
    uint16_t tick_mark;
    uint16_t roundel_badge;
    uint16_t cross_badge;
    std::array<uint16_t, 6> medals;
    std::array<uint16_t, 3> propeller;
    std::array<uint16_t, 2> wrecks;  // British, German
};
extern const DataAreaPictures data_area_pictures;
