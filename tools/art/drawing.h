// Drawing programs: the text sources in art/ from which every picture other than the model views is
// painted, one command a line, in the screen coordinates where the game shows the picture.
//
//   extent x1 y1 x2 y2          the box the picture may cover (a built-in picture)
//   anchor x y                  the point the game draws it at
//   screen row                  a full-screen picture file whose first row is `row`
//   colour NAME cga ega         a colour of this picture (art/palette.txt holds the shared ones)
//   rect|frame x1 y1 x2 y2 C    filled or outlined rectangle
//   ellipse cx cy rx ry C, disc cx cy r C
//   poly C x y x y ...          filled polygon;  polyline C width x y x y ...
//   line x1 y1 x2 y2 C [width]
//   arc cx cy rx ry from to C [width]       angles in degrees, clockwise from straight up
//   ticks cx cy r1 r2 from to count C [width]
//   text x y C "TEXT" [scale=N] [font=NAME] [align=left|centre|right]
//   ring_text cx cy r C from step "TEXT" [font=NAME]   one letter every `step` degrees round a dial
//   key CH C, then map x y ... end            a pixel map: one character a pixel, '.' and ' ' draw nothing
//   model FILE cx cy aspect elevation [scale= pitch= roll= turn= colour= cut=Y]
//   speckle x1 y1 x2 y2 C count seed         scattered single pixels (grass, stars of flak)
//   mirror axis_x, replace C1 C2, offset dx dy, include FILE [dx dy]
//
// A colour C is a palette name, none (draws nothing: cuts a hole), or cga/ega such as 3/15.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "art/canvas.h"
#include "art/font.h"
#include "art/model.h"

namespace art {

struct Picture {
    std::string name;
    Canvas canvas;
    int anchor_x = 0, anchor_y = 0;
    bool has_anchor = false;
    int start_row = -1;  // a picture file's first row, or -1 for a built-in picture
    // the extent the source declared
    int extent_left = 0, extent_top = 0, extent_right = 0, extent_bottom = 0;
};

// The art directory with the palette, fonts and models its sources share.
class ArtLibrary {
  public:
    explicit ArtLibrary(std::string root);
    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }
    const Palette& palette() const { return palette_; }
    const Font& font(const std::string& name);
    const Model& model(const std::string& relative);

  private:
    std::string root_;
    Palette palette_;
    std::map<std::string, Font> fonts_;
    std::map<std::string, Model> models_;
};

// Runs the drawing program art/<relative>. Throws ArtError with file and line on any fault.
Picture draw_picture(ArtLibrary& library, const std::string& relative, const std::string& name);

}  // namespace art
