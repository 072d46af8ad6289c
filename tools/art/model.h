// Small 3D models of the aircraft and the balloon: coloured triangles and lines in model units, x toward
// the nose, y up, z toward the right wing tip. Read from art/models/*.model.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "art/colour.h"

namespace art {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, double k) {
    return {a.x * k, a.y * k, a.z * k};
}
inline double dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 cross(Vec3 a, Vec3 b);
Vec3 normalised(Vec3 a);

struct Triangle {
    Vec3 p[3];
    Cell cell = kEmpty;
};

struct Segment {
    Vec3 a, b;
    Cell cell = kEmpty;
};

struct Model {
    double scale = 1;  // pixels per model unit in the nearest view
    // A colour and the one its faces take where they turn away from the light (upper left, in front).
    std::map<Cell, Cell> shade;
    std::vector<Triangle> triangles;
    std::vector<Segment> segments;
};

// Reads a model; the palette gives the colour names (the model may add its own).
Model load_model(const std::string& path, const Palette& palette);

}  // namespace art
