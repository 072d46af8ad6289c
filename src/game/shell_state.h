// Start-up answers, menu marker and mission-loop state.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

// Rows of the tick mark beside the five items of the main menu and of the mission list, top to bottom.
namespace menu_marker {
inline constexpr uint16_t kFirst = 52;
inline constexpr uint16_t kLast = 116;
inline constexpr uint16_t kStep = 16;
}  // namespace menu_marker

struct ShellState {
    uint8_t joystick_present = 0;             // the player answered Y to the joystick question
    uint8_t in_mission = 0;                   // 1 from a mission's start until the main menu is entered again
    uint16_t marker_y = menu_marker::kFirst;  // row of the menu tick mark; the career menus use it too
    uint8_t mission_result = 0;               // the last crash: 0 flying, 1 died, 2 captured, 3 survived
    uint8_t player_nation = 0;                // 0 British, 1 German: the nation being flown
    uint16_t frame_count = 0;                 // mission frames since take-off, wrapping at 65536
};
