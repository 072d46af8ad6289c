// Pixel fonts for the words painted into pictures (dial letters, labels, the title), read from art/fonts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "art/canvas.h"

namespace art {

class Font {
  public:
    static Font load(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    // Width in pixels of `text` at `scale`, one scaled column between letters.
    int text_width(const std::string& text, int scale) const;
    // Draws `text` with its top-left corner at (x, y).
    void draw(Canvas& canvas, int x, int y, const std::string& text, Cell c, int scale) const;

  private:
    int width_ = 0, height_ = 0;
    std::map<char, std::vector<std::string>> glyphs_;
};

}  // namespace art
