// Where the built-in span images live (compiled from art/ by tools/art_compiler). The drawing register
// `image_bank` and the entries of the image-bank table hold one of these area ids; a picture position is
// a byte offset within its area.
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
    // British: the Distinguished Flying Cross, the Military Cross, the Distinguished Service Order and the
    // Victoria Cross (medal bits 1 to 4); German: the Iron Cross and the Pour le Merite (bits 0 and 1).
    std::array<uint16_t, 6> medals;
    std::array<uint16_t, 3> propeller;
    std::array<uint16_t, 2> wrecks;  // British, German
};
extern const DataAreaPictures data_area_pictures;

// Positions of the cockpit-art bank's pictures; each is drawn with its anchor at the point the cockpit
// views give it.
struct CockpitPictures {
    uint16_t panel_left;
    uint16_t panel_right;
    uint16_t strut_left;
    uint16_t strut_right;
    uint16_t gun_flash_1;
    uint16_t gun_flash_2;
    uint16_t gun_sight;
    uint16_t side_rim_british;
    uint16_t side_rim_german;
    uint16_t side_wing_british;
    uint16_t side_wing_german;
    uint16_t rear_cockpit_rim_british;
    uint16_t rear_cockpit_rim_german;
    uint16_t tail_unit_british;
    uint16_t tail_unit_german;
};
extern const CockpitPictures cockpit_pictures;
