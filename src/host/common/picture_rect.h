// Where the PC's picture goes in a window or on a display of any shape.
#pragma once

struct PictureRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PictureRect&) const = default;
};

// A picture of src_w x src_h in an area of out_w x out_h: the largest 4:3 rectangle (the shape of a period
// monitor, whatever the picture's own pixel count), centred; or, scaling by whole numbers, whole multiples
// across and down whose shape comes nearest 4:3.
PictureRect picture_rect(int src_w, int src_h, int out_w, int out_h, bool integer_scale);
