// World points into view space around the camera, and the perspective division onto the screen.
#pragma once

#include <cstdint>

struct Game;
struct TrigCache;

struct WorldPoint {
    int16_t x, alt, z;
};

// vx grows to the right, vy upward, vz is the depth along the line of sight.
struct ViewPoint {
    int16_t vx, vy, vz;
};

struct ScreenPoint {
    bool visible;  // false when the point is not in front of the viewer; sx and sy are then 0
    int16_t sx, sy;
};

// The view is upside down when its roll lies in 65..191, which is exactly when the cosine of the roll in
// the cache is negative.
bool view_inverted(const TrigCache& trig);

// Rotates p minus the camera position (camera_x, camera_alt, camera_z) by the angles in view_trig.
ViewPoint to_view_space(const Game& g, WorldPoint p);
// The same around any camera position and any cache.
ViewPoint to_view_space_of(const TrigCache& trig, WorldPoint p, WorldPoint camera);

// Focal length 128 pixels, centre (160, 95); the sign of the vertical follows view_trig's roll.
ScreenPoint project_point(const Game& g, ViewPoint v);
ScreenPoint project_point_of(const TrigCache& trig, ViewPoint v);
