// The view window, the view angles, the camera, the draw list, the propeller and the instrument needles.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/world_state.h"

// One projected object. Its first word holds the depth in bits 0-13 and the size class in bits 14-15.
struct DrawEntry {
    uint16_t depth_word = 0;
    uint8_t turned = 0;         // 1: a turned picture (aircraft, balloons); 0: a plain scaled picture
    uint8_t mirrored = 0;       // FFh: mirrored left to right
    uint16_t picture_bank = 0;  // image area id of the bank
    uint16_t picture = 0;       // picture number in that bank
    int16_t screen_x = 0;
    int16_t screen_y = 0;
    uint8_t rotation = 0;  // on-screen turn of a turned picture
};

inline constexpr uint16_t kDepthMask = 0x3FFF;
constexpr uint16_t depth_of(const DrawEntry& e) {
    return e.depth_word & kDepthMask;
}
constexpr uint8_t size_class_of(const DrawEntry& e) {
    return static_cast<uint8_t>(e.depth_word >> 14);
}

// Room for every live record of every table at once (19 objects, 9 + 25 bullets, the burst, 25 puffs,
// 20 clouds) and the terminator word AAAAh after the last entry.
inline constexpr size_t kDrawListCapacity = 99;
static_assert(kDrawListCapacity == kObjectSlots - 1 + kMaxLiveBullets + kMaxLiveEnemyBullets + kFlakSlots +
                                       kMaxLiveSmoke + kCloudSlots);
inline constexpr uint16_t kDrawListEnd = 0xAAAA;

using DrawList = std::array<DrawEntry, kDrawListCapacity + 1>;
constexpr DrawList empty_draw_list() {
    DrawList list{};
    list[0].depth_word = kDrawListEnd;
    return list;
}

// Where a needle was last drawn to.
struct NeedleTip {
    int16_t x = 0;
    int16_t y = 0;
};

struct ViewState {
    // The viewpoint of this frame (the cockpit or the chase camera) and the chase camera's position.
    int16_t camera_x = 0;
    int16_t camera_alt = 0;
    int16_t camera_z = 0;
    int16_t chase_x = 0;
    int16_t chase_alt = 0;
    int16_t chase_z = 0;

    // The part of the screen the world is drawn in, inclusive.
    int16_t view_left = 17;
    int16_t view_right = 303;
    int16_t view_top = 33;
    int16_t view_bottom = 119;

    // The view's roll and pitch (its yaw is heading + look_angle), and the roll's cosine and sine.
    uint8_t view_roll = 0;
    uint8_t view_pitch = 0;
    int16_t horizon_cos = 255;
    int16_t horizon_sin = 0;

    DrawList draw_list = empty_draw_list();
    uint8_t draw_count = 0;

    uint8_t propeller_frame = 1;  // 1, 2, 3 from one forward-view frame to the next

    // Each needle starts at or beside its dial's centre, so the first erase is a dot.
    NeedleTip fuel_needle_tip{106, 149};
    NeedleTip throttle_needle_tip{160, 148};
    NeedleTip compass_needle_tip{215, 148};
    NeedleTip altimeter_short_tip{137, 178};
    NeedleTip altimeter_long_tip{137, 178};
    NeedleTip airspeed_needle_tip{184, 178};

    // Tests set this to draw everything picture by picture and span by span: the reference for the ways
    // the views are drawn faster (the pictures merged from what they write, turned pictures drawn in runs).
    uint8_t draw_plainly = 0;
};
