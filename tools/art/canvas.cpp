/*
 * Draws shapes into a grid of cells addressed by screen coordinates, where later drawing replaces
 * earlier drawing. The area shapes end in fill_row and the thin line in set; both clip to the box,
 * so a shape may lie partly or wholly outside it. Fractional outlines are tested at whole pixel
 * centres, with a slack of 1e-9 so that rounding errors do not lose an edge pixel. A thick line
 * becomes a polygon, or an ellipse when it has no length.
 */
#include "art/canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

// Both edges belong to the box, so 0 to 319 gives 320 columns. The size of cells_ relies on width_
// and height_ being declared, and so set, before it.
Canvas::Canvas(int left, int top, int right, int bottom)
    : left_(left),
      top_(top),
      width_(right - left + 1),
      height_(bottom - top + 1),
      cells_(static_cast<size_t>(width_) * static_cast<size_t>(height_), kEmpty) {}

void Canvas::fill_row(int y, int x1, int x2, Cell c) {
    if (y < top_ || y > bottom()) return;
    x1 = std::max(x1, left_);
    x2 = std::min(x2, right());
    for (int x = x1; x <= x2; ++x) cells_[index(x, y)] = c;
}

void Canvas::fill_rect(int x1, int y1, int x2, int y2, Cell c) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    for (int y = y1; y <= y2; ++y) fill_row(y, x1, x2, c);
}

void Canvas::frame_rect(int x1, int y1, int x2, int y2, Cell c) {
    fill_rect(x1, y1, x2, y1, c);
    fill_rect(x1, y2, x2, y2, c);
    fill_rect(x1, y1, x1, y2, c);
    fill_rect(x2, y1, x2, y2, c);
}

void Canvas::fill_polygon(const std::vector<Point>& points, Cell c) {
    if (points.size() < 2) return;
    double ymin = points[0].y, ymax = points[0].y;
    for (const Point& p : points) ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    const size_t n = points.size();
    for (int y = static_cast<int>(std::ceil(ymin - 1e-9)); y <= static_cast<int>(std::floor(ymax + 1e-9));
         ++y) {
        std::vector<double> crossings;
        for (size_t i = 0; i < n; ++i) {
            const Point a = points[i], b = points[(i + 1) % n];
            const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
            // the edge itself belongs to the polygon: its pixels on this row are filled
            if (y >= lo - 1e-9 && y <= hi + 1e-9) {
                // A level edge has no single crossing, and the division below would be by zero, so
                // its whole length is filled.
                if (std::abs(b.y - a.y) < 1e-9) {
                    fill_row(y, static_cast<int>(std::lround(std::min(a.x, b.x))),
                             static_cast<int>(std::lround(std::max(a.x, b.x))), c);
                } else {
                    const double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
                    const int px = static_cast<int>(std::lround(x));
                    fill_row(y, px, px, c);
                }
            }
            // Each edge counts its smaller y but not its larger one. A corner the outline passes
            // through is then counted once and a peak twice or not at all, which keeps the
            // crossings in pairs.
            if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y))
                crossings.push_back(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            fill_row(y, static_cast<int>(std::ceil(crossings[i] - 1e-9)),
                     static_cast<int>(std::floor(crossings[i + 1] + 1e-9)), c);
    }
}

void Canvas::fill_ellipse(double cx, double cy, double rx, double ry, Cell c) {
    // a radius of r covers r pixels on each side of the centre, with round rather than pointed ends
    const double ex = rx + 0.45, ey = ry + 0.45;
    // With centre 10 and radius 2, ex is 2.45: the middle row covers 8 to 12 and the rows two away
    // cover 9 to 11.
    for (int y = static_cast<int>(std::floor(cy - ey)); y <= static_cast<int>(std::ceil(cy + ey)); ++y) {
        const double t = (y - cy) / ey;
        // The loop rounds outwards, so its end rows can miss the ellipse and would give the root
        // of a negative number.
        if (t * t > 1) continue;
        const double half = ex * std::sqrt(1 - t * t);
        fill_row(y, static_cast<int>(std::ceil(cx - half - 1e-9)),
                 static_cast<int>(std::floor(cx + half + 1e-9)), c);
    }
}

void Canvas::line(Point a, Point b, Cell c, double width) {
    if (width <= 1) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        // One step per pixel along the longer axis leaves no gaps; equal ends give 0 steps and one
        // pixel.
        const int steps = static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy))));
        for (int i = 0; i <= steps; ++i) {
            const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
            set(static_cast<int>(std::lround(a.x + dx * t)), static_cast<int>(std::lround(a.y + dy * t)), c);
        }
        return;
    }
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length < 1e-9) {
        fill_ellipse(a.x, a.y, width / 2 - 0.5, width / 2 - 0.5, c);
        return;
    }
    // The polygon fills its border pixels too, hence width - 1: a level line of width 3 at y 5 has
    // h 1 and covers rows 4 to 6.
    const double h = (width - 1) / 2;
    const double nx = -dy / length * h, ny = dx / length * h;
    fill_polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
}

void Canvas::mirror_left_to_right(double axis) {
    for (int y = top_; y <= bottom(); ++y)
        for (int x = left_; x < axis; ++x) {
            // With axis 10.5, column 10 goes to 11 and 9 to 12. Empty cells are copied as well, so
            // they clear what was on the right.
            const int to = static_cast<int>(std::lround(2 * axis - x));
            if (to != x) set(to, y, get(x, y));
        }
}

void Canvas::replace(Cell from, Cell to) {
    std::replace(cells_.begin(), cells_.end(), from, to);
}

void Canvas::overlay(const Canvas& other) {
    for (int y = other.top(); y <= other.bottom(); ++y)
        for (int x = other.left(); x <= other.right(); ++x)
            if (const Cell c = other.get(x, y); c != kEmpty) set(x, y, c);
}

}  // namespace art
