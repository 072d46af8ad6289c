// The view window, view angles and the draw list.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

class StateDump;

struct ViewState {
    // The viewpoint of this frame and the view's roll and pitch (its yaw is heading + look_angle).
    int16_t camera_x = 0;
    int16_t camera_alt = 0;
    int16_t camera_z = 0;
    uint8_t view_roll = 0;
    uint8_t view_pitch = 0;
};

void dump_state(const ViewState& state, StateDump& dump);
