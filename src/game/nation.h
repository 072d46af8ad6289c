// The two sides: a pilot's nation, the side an aircraft or balloon flies for, the player's side in flight.
#pragma once

#include <cstdint>

namespace nation {
inline constexpr uint8_t kBritish = 0, kGerman = 1;
}
