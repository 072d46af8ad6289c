#include "art/render.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

namespace art {
namespace {

constexpr int kSub = 3;  // samples per pixel along each axis
constexpr double kFar = std::numeric_limits<double>::infinity();

double units_to_radians(double units) {
    return units * 2 * std::numbers::pi / 256;
}

struct Basis {
    Vec3 right, up, forward;  // screen right, screen up and the line of sight, in model coordinates
};

// From the game's projection: with aspect a the line of sight runs along (-cos a, 0, sin a) of the model and
// the screen's right along (-sin a, 0, -cos a); elevation tilts the line of sight up.
Basis view_basis(const ModelView& view) {
    const double a = units_to_radians(view.aspect), e = units_to_radians(view.elevation);
    const Vec3 level_forward{-std::cos(a), 0, std::sin(a)};
    const Vec3 right{-std::sin(a), 0, -std::cos(a)};
    const Vec3 up{0, 1, 0};
    Basis b{right, up * std::cos(e) - level_forward * std::sin(e),
            level_forward * std::cos(e) + up * std::sin(e)};
    const double t = view.screen_turn * std::numbers::pi / 180;
    // a clockwise turn on a y-down screen: the picture's right tilts toward its bottom
    const Vec3 r = b.right * std::cos(t) + b.up * std::sin(t), u = b.up * std::cos(t) - b.right * std::sin(t);
    b.right = r;
    b.up = u;
    return b;
}

Vec3 attitude(Vec3 p, const ModelView& view) {
    const double r = view.roll * std::numbers::pi / 180, q = view.pitch * std::numbers::pi / 180;
    // right wing (+z) down
    p = {p.x, p.y * std::cos(r) - p.z * std::sin(r), p.y * std::sin(r) + p.z * std::cos(r)};
    // nose (+x) down
    return {p.x * std::cos(q) + p.y * std::sin(q), -p.x * std::sin(q) + p.y * std::cos(q), p.z};
}

struct Projected {
    double x, y, depth;  // screen pixels (centres at integers) and distance along the line of sight
};

// The fine grid of samples a canvas is drawn on, kSub by kSub to a pixel.
struct SampleGrid {
    int left, top, width, height;
    explicit SampleGrid(const Canvas& canvas)
        : left(canvas.left()),
          top(canvas.top()),
          width((canvas.right() - canvas.left() + 1) * kSub),
          height((canvas.bottom() - canvas.top() + 1) * kSub) {}
    size_t size() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }

    // Calls visit(sample index, depth) for each sample the triangle covers.
    template <typename Visit>
    void cover(const Projected& a, const Projected& b, const Projected& c, Visit visit) const {
        // sample (i, j) of the fine grid sits at screen x = left + (i + 0.5) / kSub - 0.5
        const auto fx = [&](double x) { return (x - left + 0.5) * kSub - 0.5; };
        const auto fy = [&](double y) { return (y - top + 0.5) * kSub - 0.5; };
        const double ax = fx(a.x), ay = fy(a.y), bx = fx(b.x), by = fy(b.y), cx = fx(c.x), cy = fy(c.y);
        const double area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
        if (std::abs(area) < 1e-9) return;
        const int i0 = std::max(0, static_cast<int>(std::floor(std::min({ax, bx, cx}))));
        const int i1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({ax, bx, cx}))));
        const int j0 = std::max(0, static_cast<int>(std::floor(std::min({ay, by, cy}))));
        const int j1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                const double w0 = ((bx - i) * (cy - j) - (by - j) * (cx - i)) / area;
                const double w1 = ((cx - i) * (ay - j) - (cy - j) * (ax - i)) / area;
                const double w2 = 1 - w0 - w1;
                if (w0 < -1e-6 || w1 < -1e-6 || w2 < -1e-6) continue;
                visit(static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i),
                      w0 * a.depth + w1 * b.depth + w2 * c.depth);
            }
    }
};

class Rasteriser {
  public:
    explicit Rasteriser(const Canvas& canvas)
        : grid_(canvas),
          cells_(grid_.size(), kEmpty),
          depth_(grid_.size(), kFar),
          marking_(grid_.size(), -1) {}

    void triangle(const Projected& a, const Projected& b, const Projected& c, Cell cell, int marking) {
        grid_.cover(a, b, c, [&](size_t k, double d) {
            if (d < depth_[k]) depth_[k] = d, cells_[k] = cell, marking_[k] = marking;
        });
    }

    // The samples each marking shows, indexed by marking.
    std::vector<int> shown_samples(int markings) const {
        std::vector<int> shown(static_cast<size_t>(markings), 0);
        for (const int m : marking_)
            if (m >= 0) ++shown[static_cast<size_t>(m)];
        return shown;
    }

    // Each pixel takes the colour most of its covered samples show; one covered sample is enough to draw it.
    void resolve(Canvas& out, std::vector<double>& pixel_depth) const {
        const int w = grid_.width / kSub, h = grid_.height / kSub;
        pixel_depth.assign(static_cast<size_t>(w) * static_cast<size_t>(h), kFar);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::map<Cell, std::pair<int, double>> votes;
                double nearest = kFar;
                for (int j = 0; j < kSub; ++j)
                    for (int i = 0; i < kSub; ++i) {
                        const size_t k =
                            static_cast<size_t>(y * kSub + j) * static_cast<size_t>(grid_.width) +
                            static_cast<size_t>(x * kSub + i);
                        if (cells_[k] == kEmpty) continue;
                        auto& [count, depth] = votes.try_emplace(cells_[k], 0, kFar).first->second;
                        ++count;
                        depth = std::min(depth, depth_[k]);
                        nearest = std::min(nearest, depth_[k]);
                    }
                if (votes.empty()) continue;
                Cell best = kEmpty;
                int best_count = 0;
                double best_depth = kFar;
                for (const auto& [cell, vote] : votes)
                    if (vote.first > best_count || (vote.first == best_count && vote.second < best_depth))
                        best = cell, best_count = vote.first, best_depth = vote.second;
                out.set(grid_.left + x, grid_.top + y, best);
                pixel_depth[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                    nearest;
            }
    }

  private:
    SampleGrid grid_;
    std::vector<Cell> cells_;
    std::vector<double> depth_;
    std::vector<int> marking_;
};

// A marking is shown when nearly all of it is in sight and it does not lie too edge-on to be read.
constexpr double kMarkingInSight = 0.9, kMarkingFacing = 0.3;
// An edge face shows its own colour where it comes out at least this many pixels thick.
constexpr double kEdgeThickness = 1.2;

// How thick a triangle is on the screen: its height over its longest side, in pixels.
double thickness(const Projected& a, const Projected& b, const Projected& c) {
    const double area = std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));  // twice the area
    const double longest = std::max({std::hypot(b.x - a.x, b.y - a.y), std::hypot(c.x - b.x, c.y - b.y),
                                     std::hypot(a.x - c.x, a.y - c.y)});
    return longest < 1e-9 ? 0 : area / longest;
}

// Fills the empty pixels that lie between two drawn ones (left and right, or above and below): a gap
// narrower than a pixel, between two wings seen at a slant, would otherwise show as a dotted line.
void close_pinholes(Canvas& canvas) {
    const Canvas drawn = canvas;
    for (int y = drawn.top(); y <= drawn.bottom(); ++y)
        for (int x = drawn.left(); x <= drawn.right(); ++x) {
            if (drawn.get(x, y) != kEmpty) continue;
            if (const Cell left = drawn.get(x - 1, y); left != kEmpty && drawn.get(x + 1, y) != kEmpty)
                canvas.set(x, y, left);
            else if (const Cell above = drawn.get(x, y - 1); above != kEmpty && drawn.get(x, y + 1) != kEmpty)
                canvas.set(x, y, above);
        }
}

// Recolours the pixels on the edge of what is drawn: those with an empty neighbour above, below or beside.
void outline_silhouette(Canvas& canvas, Cell outline) {
    const Canvas drawn = canvas;
    for (int y = drawn.top(); y <= drawn.bottom(); ++y)
        for (int x = drawn.left(); x <= drawn.right(); ++x)
            if (drawn.get(x, y) != kEmpty &&
                (drawn.get(x - 1, y) == kEmpty || drawn.get(x + 1, y) == kEmpty ||
                 drawn.get(x, y - 1) == kEmpty || drawn.get(x, y + 1) == kEmpty))
                canvas.set(x, y, outline);
}

}  // namespace

void render_model(Canvas& canvas, const Model& model, const ModelView& view, double anchor_x,
                  double anchor_y) {
    const Basis basis = view_basis(view);
    const double scale = model.scale * view.scale;
    const auto project = [&](Vec3 p) {
        p = attitude(p, view);
        return Projected{anchor_x + dot(p, basis.right) * scale, anchor_y - dot(p, basis.up) * scale,
                         dot(p, basis.forward)};
    };
    const auto colour = [&](Cell c) { return view.only_colour != kEmpty ? view.only_colour : c; };

    Canvas faces(canvas.left(), canvas.top(), canvas.right(), canvas.bottom());
    const SampleGrid grid(faces);
    const Vec3 light = normalised(basis.up * 0.7 - basis.right * 0.4 - basis.forward * 0.6);
    struct Face {
        Projected a, b, c;
        Cell cell;
        int marking;
    };
    std::vector<Face> projected;
    const auto markings = static_cast<size_t>(model.markings);
    std::vector<double> area(markings, 0), facing_area(markings, 0);
    for (const Triangle& t : model.triangles) {
        Cell cell = t.cell;
        const Vec3 a = attitude(t.p[0], view), b = attitude(t.p[1], view), c = attitude(t.p[2], view);
        const Vec3 normal = cross(b - a, c - a);
        if (const auto dark = model.shade.find(cell); dark != model.shade.end()) {
            Vec3 n = normalised(normal);
            if (dot(n, basis.forward) > 0) n = n * -1;  // the side the viewer sees
            if (dot(n, light) < 0.05) cell = dark->second;
        }
        if (t.marking >= 0) {
            const double size = std::sqrt(dot(normal, normal));
            area[static_cast<size_t>(t.marking)] += size;
            facing_area[static_cast<size_t>(t.marking)] += std::abs(dot(normal, basis.forward));
        }
        Face face{project(t.p[0]), project(t.p[1]), project(t.p[2]), colour(cell), t.marking};
        if (model.edges.count(t.cell) && t.top != kEmpty &&
            thickness(face.a, face.b, face.c) < kEdgeThickness) {
            // the box's top shows when the viewer looks down on it
            const bool from_above = dot(attitude(Vec3{0, 1, 0}, view), basis.forward) < 0;
            face.cell = colour(from_above ? t.top : t.bottom);
        }
        projected.push_back(face);
    }

    // The samples each marking would cover if nothing stood in front of it.
    std::vector<std::vector<bool>> covered(markings);
    std::vector<int> covered_count(markings, 0);
    for (const Face& f : projected) {
        if (f.marking < 0) continue;
        std::vector<bool>& mask = covered[static_cast<size_t>(f.marking)];
        if (mask.empty()) mask.assign(grid.size(), false);
        grid.cover(f.a, f.b, f.c, [&](size_t k, double) {
            if (!mask[k]) mask[k] = true, ++covered_count[static_cast<size_t>(f.marking)];
        });
    }
    std::vector<bool> hidden(markings, false);
    {
        Rasteriser all(faces);
        for (const Face& f : projected) all.triangle(f.a, f.b, f.c, f.cell, f.marking);
        const std::vector<int> shown = all.shown_samples(model.markings);
        for (size_t m = 0; m < markings; ++m)
            hidden[m] =
                shown[m] < kMarkingInSight * covered_count[m] || facing_area[m] < kMarkingFacing * area[m];
    }
    Rasteriser raster(faces);
    for (const Face& f : projected)
        if (f.marking < 0 || !hidden[static_cast<size_t>(f.marking)])
            raster.triangle(f.a, f.b, f.c, f.cell, f.marking);
    std::vector<double> depth;
    raster.resolve(faces, depth);
    close_pinholes(faces);
    if (model.outline != kEmpty) outline_silhouette(faces, colour(model.outline));

    // lines (struts, wires) are one pixel wide whatever the scale, and win against a face they touch
    const int w = faces.right() - faces.left() + 1;
    for (const Segment& s : model.segments) {
        const Projected a = project(s.a), b = project(s.b);
        const int steps = static_cast<int>(std::ceil(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const int x = static_cast<int>(std::lround(a.x + (b.x - a.x) * t));
            const int y = static_cast<int>(std::lround(a.y + (b.y - a.y) * t));
            if (!faces.contains(x, y)) continue;
            const double d = a.depth + (b.depth - a.depth) * t;
            double& pixel = depth[static_cast<size_t>(y - faces.top()) * static_cast<size_t>(w) +
                                  static_cast<size_t>(x - faces.left())];
            if (d <= pixel + 0.6) {
                faces.set(x, y, colour(s.cell));
                pixel = std::min(pixel, d);
            }
        }
    }
    canvas.overlay(faces);
}

}  // namespace art
