/*
 * Finds the built-in art bytes of an area id, without copying them, and builds the image-bank
 * table.
 */
#include "data/image_areas.h"

#include "art_data.h"

ImageArea image_area_bytes(uint16_t id) {
    const std::span<const uint8_t> bytes = art_data::area_bytes(id);
    if (bytes.empty()) return {};
    return {bytes.data(), static_cast<uint32_t>(bytes.size())};
}

namespace {

constexpr std::array<uint16_t, 19> make_bank_table() {
    std::array<uint16_t, 19> table{};
    // Entry 4 holds 20 and entry 8 holds 24: the gap shifts nothing.
    for (uint16_t k = 0; k < table.size(); ++k)
        table[k] = (k >= 5 && k <= 7) ? image_area::kNone : image_area::kBank0 + k;
    return table;
}

}  // namespace

const std::array<uint16_t, 19> image_bank_table = make_bank_table();
