// The sheets the art dump writes, one function each; art_dump.cpp runs them for both palettes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/headless/art_sheet.h"

namespace art_dump {

// The bytes of a built-in picture by its area and position (through the image areas of data/).
std::span<const uint8_t> picture_bytes(uint16_t area, uint16_t position);
// The picture of the catalogue with this name, or an empty span.
std::span<const uint8_t> named_picture(const char* name);

// The box a picture's spans cover, relative to its anchor.
struct Reach {
    int left = 0, top = 0, right = 0, bottom = 0;
};
std::optional<Reach> reach_of(std::span<const uint8_t> bytes);

ArtSheet data_area_sheet(bool cga);
ArtSheet cockpit_pieces_sheet(bool cga);
ArtSheet effects_sheet(bool cga);
ArtSheet bank_views_sheet(bool cga, int bank);
// The aircraft and the balloon at fighting range, drawn by the game's own turned-picture drawer.
ArtSheet range_sheet(bool cga);
ArtSheet cockpit_views_sheet(bool cga, bool german);
ArtSheet award_sheet(bool cga);
// A picture file of the current directory over its background, alone and with what the game draws on it.
// Empty when the file cannot be read.
std::optional<ArtSheet> picture_file_sheet(bool cga, const std::string& file_name);

}  // namespace art_dump
