// Small 3D models of the aircraft and the balloon: coloured triangles and lines in model units, x toward
// the nose, y up, z toward the right wing tip. Read from art/models/*.model, one command a line:
//
//   scale S, colour NAME cga ega, shade LIT DARK, outline C
//   edge C                   faces of a box in C show only where they come out over a pixel thick (a
//                            leading edge); thinner, they take the colour of the box's top or bottom
//   box x1 y1 z1 x2 y2 z2 C [top=C bottom=C front=C back=C left=C right=C]
//   loft C [top=C bottom=C side=C front=C back=C] : x y_bottom y_top half_width ...
//   poly C x y z ..., disc|ring C centre normal radius [inner], tube C from to r1 [r2]
//   ellipsoid C centre radii, line C from to
//   marking ... end          the faces between make one marking, drawn whole or not at all
//   mirror_z                 everything so far repeated on the right (z -> -z)
#pragma once

#include <map>
#include <set>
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
    int marking = -1;  // the marking (a roundel, a cross) the triangle belongs to, or -1
    // A side face of a box: the colours of the box's top and bottom, which an edge face takes where it
    // comes out thinner than a pixel (the one the viewer sees of the two).
    Cell top = kEmpty, bottom = kEmpty;
};

struct Segment {
    Vec3 a, b;
    Cell cell = kEmpty;
};

struct Model {
    double scale = 1;  // pixels per model unit in the nearest view
    // A colour and the one its faces take where they turn away from the light (upper left, in front).
    std::map<Cell, Cell> shade;
    // The colour of the pixels along the edge of the faces' silhouette, or empty for none.
    Cell outline = kEmpty;
    // Colours of narrow faces (leading edges) drawn in the colour of the surface beside them where they
    // come out thinner than a pixel, so that they never break up into dots.
    std::set<Cell> edges;
    // Markings are drawn whole or not at all: a view that would show one cut by a wing in front of it,
    // or too edge-on to read, leaves it out.
    int markings = 0;
    std::vector<Triangle> triangles;
    std::vector<Segment> segments;
};

// Reads a model; the palette gives the colour names (the model may add its own).
Model load_model(const std::string& path, const Palette& palette);

}  // namespace art
