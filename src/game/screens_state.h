// What the enlist screen and the booking of a finished mission keep while they run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The block handed to DOS line input: the most it takes (16 characters and the return), the count typed,
// then the text.
inline constexpr uint8_t kNameInputMax = 17;
inline constexpr size_t kNameInputText = 25;
using NameInput = std::array<uint8_t, 2 + kNameInputText>;

struct EnlistState {
    NameInput name_input{kNameInputMax};
    uint16_t marker_x = 132;  // the side-choice tick: 132 in the British box, 252 in the German one
};

struct BookingState {
    int16_t mission_score = 0;  // the mission being booked; never below 0 once worked out
    uint16_t total_score = 0;   // the pilot's score with this mission added
    uint8_t shown_medals = 0;   // the medals pinned on the uniform of the record screen
};
