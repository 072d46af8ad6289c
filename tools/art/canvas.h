// A picture being drawn, in screen coordinates: a box of cells, each empty or one CGA/EGA colour pair.
// Coordinates name pixel centres: a polygon through (10, 5) and (20, 5) covers both of those pixels.
#pragma once

#include <vector>

#include "art/colour.h"

namespace art {

struct Point {
    double x = 0;
    double y = 0;
};

class Canvas {
  public:
    Canvas() = default;
    Canvas(int left, int top, int right, int bottom);

    int left() const { return left_; }
    int top() const { return top_; }
    int right() const { return left_ + width_ - 1; }
    int bottom() const { return top_ + height_ - 1; }
    bool contains(int x, int y) const { return x >= left_ && x <= right() && y >= top_ && y <= bottom(); }

    Cell get(int x, int y) const { return contains(x, y) ? cells_[index(x, y)] : kEmpty; }
    void set(int x, int y, Cell c) {
        if (contains(x, y)) cells_[index(x, y)] = c;
    }

    void fill_rect(int x1, int y1, int x2, int y2, Cell c);
    void frame_rect(int x1, int y1, int x2, int y2, Cell c);
    void fill_polygon(const std::vector<Point>& points, Cell c);
    void fill_ellipse(double cx, double cy, double rx, double ry, Cell c);
    void line(Point a, Point b, Cell c, double width = 1);
    // Every cell left of the axis copied to its mirror place right of it (axis may fall between columns).
    void mirror_left_to_right(double axis);
    void replace(Cell from, Cell to);
    // The cells of `other` that are not empty, drawn over this canvas.
    void overlay(const Canvas& other);

  private:
    size_t index(int x, int y) const {
        return static_cast<size_t>(y - top_) * static_cast<size_t>(width_) + static_cast<size_t>(x - left_);
    }
    void fill_row(int y, int x1, int x2, Cell c);

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace art
