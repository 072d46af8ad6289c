// A contact sheet for reviewing artwork: an RGB image onto which span images and picture files are
// drawn in the CGA or the EGA palette, with labels, anchor marks and extent boxes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "host/common/png_writer.h"

class ArtSheet {
  public:
    ArtSheet(int width, int height, bool cga);

    bool cga() const { return cga_; }
    const RgbImage& image() const { return image_; }
    // The sheet enlarged `factor` times, for viewing.
    RgbImage enlarged(int factor) const;

    // Pixels are given in game screen coordinates placed with the screen's (0, 0) at (origin_x, origin_y)
    // of the sheet; dithers take their phase from the game coordinates, as on the real screen.
    void set_origin(int x, int y) { origin_x_ = x, origin_y_ = y; }
    void span(int y, int x1, int x2, uint16_t colour);  // colour: CGA 0..9 or EGA 0..15
    void fill(int x1, int y1, int x2, int y2, uint16_t colour);
    void fill_rgb(int x1, int y1, int x2, int y2, uint32_t rgb);  // sheet coordinates
    void line(int x1, int y1, int x2, int y2, uint16_t colour);   // one pixel wide, solid colours
    // A span image (header, spans, end mark) with its anchor at (x, y).
    void picture(std::span<const uint8_t> bytes, int x, int y, bool mirrored = false,
                 bool brown_as_red = false);
    // A picture file drawn from row `start_row`.
    void picture_file(std::span<const uint8_t> bytes, int start_row);
    // Marks, in sheet colours no palette uses: a small cross at an anchor, a box just outside an extent.
    void anchor_mark(int x, int y);
    void extent_box(int left, int top, int right, int bottom);
    void label(int x, int y, const std::string& text);  // sheet coordinates, the ROM font

  private:
    void put(int sx, int sy, uint32_t rgb);
    uint32_t colour_at(uint16_t colour, int x, int y) const;

    RgbImage image_;
    bool cga_;
    int origin_x_ = 0, origin_y_ = 0;
};
