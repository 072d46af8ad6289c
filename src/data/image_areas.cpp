// Placeholder until the art compiler's output is wired in: no area holds pictures yet.
#include "data/image_areas.h"

ImageArea image_area_bytes(uint16_t) { return {}; }

const std::array<uint16_t, 19> image_bank_table{};

const DataAreaPictures data_area_pictures{};
