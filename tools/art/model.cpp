/*
 * Builds a model from a text source, one command a line. The reader turns solids, discs and
 * polygons into single-colour triangles and lines into segments, all appended to one model in the
 * order read. That order matters: a colour has to be known before a command names it, an open
 * marking claims the triangles that follow, and mirroring copies just what is already there.
 * Helpers throw a bare message, and the reading loop adds the file and line.
 */
#include "art/model.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <sstream>

#include "art/error.h"

namespace art {

// Square to both arguments by the right-hand rule, so x cross y gives z; parallel arguments give
// zero.
Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A vector of almost no length comes back unchanged, since dividing by it would blow up; the
// result is then not a unit vector.
Vec3 normalised(Vec3 a) {
    const double length = std::sqrt(dot(a, a));
    return length < 1e-12 ? a : a * (1 / length);
}

namespace {

class ModelReader {
  public:
    ModelReader(const std::string& path, const Palette& palette) : path_(path), palette_(palette) {}

    Model read() {
        std::ifstream in(path_);
        if (!in) fail(path_, "cannot be read");
        std::string line;
        while (std::getline(in, line)) {
            ++number_;
            if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            std::istringstream words(line);
            std::string command;
            if (!(words >> command)) continue;
            try {
                run(command, words);
            } catch (const ArtError& e) {
                // The message from below has no position, so it is thrown again as "path:12:
                // message".
                fail(where(), e.what());
            }
        }
        if (marking_ >= 0) fail(where(), "a marking is not ended");
        return model_;
    }

  private:
    std::string where() const { return path_ + ":" + std::to_string(number_); }

    double number(std::istringstream& words) {
        double v = 0;
        if (!(words >> v)) throw ArtError("a number is missing");
        return v;
    }
    Vec3 vec(std::istringstream& words) {
        const double x = number(words), y = number(words);
        // x and y are read first and z last; as function arguments the three reads would have no
        // fixed order.
        return {x, y, number(words)};
    }
    Cell colour(std::istringstream& words) {
        std::string name;
        if (!(words >> name)) throw ArtError("a colour is missing");
        return palette_.lookup(name);
    }

    void triangle(Vec3 a, Vec3 b, Vec3 c, Cell cell, int marking) {
        model_.triangles.push_back({{a, b, c}, cell, marking, kEmpty, kEmpty});
    }
    void triangle(Vec3 a, Vec3 b, Vec3 c, Cell cell) { triangle(a, b, c, cell, marking_); }
    // The corners must go round the outline, as the cut runs from a to c.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Cell cell) {
        triangle(a, b, c, cell);
        triangle(a, c, d, cell);
    }
    // A fan from the first point: five points give three triangles. It fills the outline properly
    // only when the whole inside can be seen from that point, as in a convex polygon.
    void polygon(const std::vector<Vec3>& p, Cell cell) {
        for (size_t i = 1; i + 1 < p.size(); ++i) triangle(p[0], p[i], p[i + 1], cell);
    }

    // Two unit vectors spanning the plane square to n.
    static void plane_axes(Vec3 n, Vec3& u, Vec3& v) {
        n = normalised(n);
        // The helper must not be parallel to n, or the cross product vanishes, so x replaces y
        // when n is near vertical. For n = (0, 1, 0) this gives u = (0, 0, -1) and v = (-1, 0, 0).
        const Vec3 helper = std::abs(n.y) < 0.9 ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
        u = normalised(cross(n, helper));
        v = cross(n, u);
    }

    void run(const std::string& command, std::istringstream& words) {
        if (command == "scale") {
            model_.scale = number(words);
        } else if (command == "colour") {
            std::string name;
            words >> name;
            const int cga = static_cast<int>(number(words)), ega = static_cast<int>(number(words));
            // Goes into the reader's own copy of the palette, so the caller's stays as it was.
            palette_.define(name, make_cell(cga, ega));
        } else if (command == "edge") {
            model_.edges.insert(colour(words));
        } else if (command == "outline") {
            model_.outline = colour(words);
        } else if (command == "marking") {
            if (marking_ >= 0) throw ArtError("a marking is already open");
            // Markings are numbered from 0, and markings keeps the count, which is also the next
            // free number.
            marking_ = model_.markings++;
        } else if (command == "end") {
            if (marking_ < 0) throw ArtError("no marking to end");
            marking_ = -1;
        } else if (command == "shade") {
            // Read in a statement of its own: an assignment evaluates its right side first, so
            // reading both colours in one would swap them.
            const Cell lit = colour(words);
            model_.shade[lit] = colour(words);
        } else if (command == "box") {
            box(words);
        } else if (command == "poly") {
            const Cell cell = colour(words);
            std::vector<Vec3> p;
            double x = 0;
            // Stops at the end of the line or at a word that is no number; a point begun but not
            // finished throws.
            while (words >> x) {
                const double y = number(words);
                p.push_back({x, y, number(words)});
            }
            if (p.size() < 3) throw ArtError("a polygon needs three points");
            polygon(p, cell);
        } else if (command == "disc" || command == "ring") {
            const Cell cell = colour(words);
            const Vec3 c = vec(words), n = vec(words);
            // A disc is a ring with no hole: an inner radius of 0 picks the triangles below
            // instead of quads.
            const double outer = number(words), inner = command == "ring" ? number(words) : 0;
            Vec3 u, v;
            plane_axes(n, u, v);
            const int sides = 20;
            for (int i = 0; i < sides; ++i) {
                const double t0 = 2 * std::numbers::pi * i / sides,
                             t1 = 2 * std::numbers::pi * (i + 1) / sides;
                const Vec3 d0 = u * std::cos(t0) + v * std::sin(t0), d1 = u * std::cos(t1) + v * std::sin(t1);
                if (inner <= 0)
                    triangle(c, c + d0 * outer, c + d1 * outer, cell);
                else
                    quad(c + d0 * inner, c + d0 * outer, c + d1 * outer, c + d1 * inner, cell);
            }
        } else if (command == "loft") {
            loft(words);
        } else if (command == "tube") {
            tube(words);
        } else if (command == "ellipsoid") {
            const Cell cell = colour(words);
            const Vec3 c = vec(words), r = vec(words);
            const int rings = 12, sides = 16;
            const auto at = [&](int i, int j) {
                // phi runs from pole to pole along x: i = 0 gives -r.x, i = 6 the widest ring and
                // i = 12 gives +r.x. At the poles a ring shrinks to a point, so one triangle of
                // each quad there has no area.
                const double phi = std::numbers::pi * i / rings - std::numbers::pi / 2;
                const double theta = 2 * std::numbers::pi * j / sides;
                return c + Vec3{r.x * std::sin(phi), r.y * std::cos(phi) * std::cos(theta),
                                r.z * std::cos(phi) * std::sin(theta)};
            };
            for (int i = 0; i < rings; ++i)
                for (int j = 0; j < sides; ++j)
                    quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), cell);
        } else if (command == "line") {
            const Cell cell = colour(words);
            const Vec3 a = vec(words);
            model_.segments.push_back({a, vec(words), cell});
        } else if (command == "mirror_z") {
            // the left half drawn so far is repeated on the right, each marking as a marking of its own
            if (marking_ >= 0) throw ArtError("mirror_z inside a marking");
            // Counted before the loops, which append to the same vectors and would otherwise never
            // reach the end.
            const size_t triangles = model_.triangles.size(), segments = model_.segments.size();
            // With two markings so far, 0 and 1 are copied as 2 and 3, and the count becomes 4; -1
            // stays -1.
            const int markings = model_.markings;
            const auto flip = [](Vec3 p) { return Vec3{p.x, p.y, -p.z}; };
            for (size_t i = 0; i < triangles; ++i) {
                const Triangle t = model_.triangles[i];
                model_.triangles.push_back({{flip(t.p[0]), flip(t.p[1]), flip(t.p[2])},
                                            t.cell,
                                            t.marking < 0 ? -1 : t.marking + markings,
                                            t.top,
                                            t.bottom});
            }
            model_.markings += markings;
            for (size_t i = 0; i < segments; ++i) {
                const Segment s = model_.segments[i];
                model_.segments.push_back({flip(s.a), flip(s.b), s.cell});
            }
        } else {
            throw ArtError("unknown command \"" + command + "\"");
        }
    }

    // box x1 y1 z1 x2 y2 z2 COLOUR [top=C bottom=C front=C back=C left=C right=C]
    void box(std::istringstream& words) {
        // Any two opposite corners will do, as they are sorted into low and high below.
        const Vec3 a = vec(words), b = vec(words);
        const Cell base = colour(words);
        std::map<std::string, Cell> faces;
        std::string option;
        while (words >> option) {
            const auto eq = option.find('=');
            if (eq == std::string::npos) throw ArtError("expected face=colour, not \"" + option + "\"");
            faces[option.substr(0, eq)] = palette_.lookup(option.substr(eq + 1));
        }
        const auto face = [&](const char* name) { return faces.count(name) ? faces[name] : base; };
        const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y),
                     y1 = std::max(a.y, b.y), z0 = std::min(a.z, b.z), z1 = std::max(a.z, b.z);
        quad({x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, face("top"));
        quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, face("bottom"));
        // Top and bottom are already in, so the eight triangles from this index on are the four
        // side faces, the ones that get the surface colours for thin edges.
        const size_t sides = model_.triangles.size();
        quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, face("front"));
        quad({x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, face("back"));
        quad({x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, face("left"));
        quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, face("right"));
        for (size_t i = sides; i < model_.triangles.size(); ++i) {
            model_.triangles[i].top = face("top");
            model_.triangles[i].bottom = face("bottom");
        }
    }

    // loft COLOUR [top=C bottom=C side=C front=C back=C] : x y_bottom y_top half_width ...
    // A box-section body through its stations (a fuselage), closed at both ends.
    void loft(std::istringstream& words) {
        const Cell base = colour(words);
        std::map<std::string, Cell> faces;
        std::string option;
        // The colon ends the options; a number met before it has no '=' and throws.
        while (words >> option && option != ":") {
            const auto eq = option.find('=');
            if (eq == std::string::npos)
                throw ArtError("expected face=colour or ':', not \"" + option + "\"");
            faces[option.substr(0, eq)] = palette_.lookup(option.substr(eq + 1));
        }
        const auto face = [&](const char* name) { return faces.count(name) ? faces[name] : base; };
        struct Station {
            double x, yb, yt, hw;
        };
        std::vector<Station> s;
        double x = 0;
        while (words >> x) {
            const double yb = number(words), yt = number(words);
            s.push_back({x, yb, yt, number(words)});
        }
        if (s.size() < 2) throw ArtError("a loft needs two stations");
        // Each pair of neighbouring stations gives four quads, so three stations make eight, plus
        // one at each end.
        for (size_t i = 0; i + 1 < s.size(); ++i) {
            const Station a = s[i], b = s[i + 1];
            quad({a.x, a.yt, -a.hw}, {b.x, b.yt, -b.hw}, {b.x, b.yt, b.hw}, {a.x, a.yt, a.hw}, face("top"));
            quad({a.x, a.yb, -a.hw}, {b.x, b.yb, -b.hw}, {b.x, b.yb, b.hw}, {a.x, a.yb, a.hw},
                 face("bottom"));
            quad({a.x, a.yb, -a.hw}, {b.x, b.yb, -b.hw}, {b.x, b.yt, -b.hw}, {a.x, a.yt, -a.hw},
                 face("side"));
            quad({a.x, a.yb, a.hw}, {b.x, b.yb, b.hw}, {b.x, b.yt, b.hw}, {a.x, a.yt, a.hw}, face("side"));
        }
        // The last station is the front and the first the back, so stations run from tail to nose.
        const Station f = s.back(), r = s.front();
        quad({f.x, f.yb, -f.hw}, {f.x, f.yt, -f.hw}, {f.x, f.yt, f.hw}, {f.x, f.yb, f.hw}, face("front"));
        quad({r.x, r.yb, -r.hw}, {r.x, r.yt, -r.hw}, {r.x, r.yt, r.hw}, {r.x, r.yb, r.hw}, face("back"));
    }

    // tube COLOUR x1 y1 z1 x2 y2 z2 r1 [r2]: a tapered cylinder, open at its ends unless capped by discs
    void tube(std::istringstream& words) {
        const Cell cell = colour(words);
        const Vec3 a = vec(words), b = vec(words);
        const double r1 = number(words);
        // On a line that ends after r1 the read below fails and leaves r2 as it is, which gives a
        // straight cylinder.
        double r2 = r1;
        words >> r2;
        Vec3 u, v;
        plane_axes(b - a, u, v);
        const int sides = 16;
        for (int i = 0; i < sides; ++i) {
            const double t0 = 2 * std::numbers::pi * i / sides, t1 = 2 * std::numbers::pi * (i + 1) / sides;
            const Vec3 d0 = u * std::cos(t0) + v * std::sin(t0), d1 = u * std::cos(t1) + v * std::sin(t1);
            // The same two directions serve both ends, so the sides do not twist; with r2 = 0 they
            // meet in a point at b.
            quad(a + d0 * r1, b + d0 * r2, b + d1 * r2, a + d1 * r1, cell);
        }
    }

    std::string path_;
    Palette palette_;
    Model model_;
    int number_ = 0;
    int marking_ = -1;  // the marking being read
};

}  // namespace

Model load_model(const std::string& path, const Palette& palette) {
    return ModelReader(path, palette).read();
}

}  // namespace art
