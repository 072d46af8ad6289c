// Which picture shows a projected object, and how it is mirrored and turned on screen.
#pragma once

#include <array>
#include <cstdint>

struct Game;
struct WorldObject;
struct DrawEntry;

// The first of the five elevation views of each aspect step, nose-on (2) to tail-on (32).
inline constexpr std::array<uint8_t, 13> aspect_pictures{2, 7, 7, 12, 12, 17, 17, 22, 22, 27, 27, 32, 32};

// The image area of a record's bank entry; none for an entry past the table.
uint16_t bank_area(uint16_t bank_entry);

// Fills turned, mirrored, picture_bank, picture and rotation of `entry` for `object`, seen from the camera
// at horizontal distance dist_flat and altitude difference alt_difference (object minus camera). Plain
// pictures (kind bit 7 set) get only turned, picture_bank and picture.
void choose_picture(Game& g, const WorldObject& object, uint16_t dist_flat, int16_t alt_difference,
                    DrawEntry& entry);
