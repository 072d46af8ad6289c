/*
 * Turns a bank and picture number into the bytes a PictureReader walks.
 */
#include "view/picture_reader.h"

#include "data/image_areas.h"
#include "gfx/span_image.h"

std::span<const uint8_t> bank_picture_bytes(Game& g, uint16_t bank, uint16_t k) {
    const ImageArea area = image_area_bytes(bank);
    const uint16_t position = bank_picture(g, bank, k);
    // The position test also keeps the subtraction below from wrapping.
    if (area.bytes == nullptr || position >= area.size) return {};
    return {area.bytes + position, area.size - position};
}
