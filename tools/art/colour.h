// A picture cell: the CGA colour (0..7; 4..7 are the dithers) and the EGA colour (0..15) of one pixel,
// packed as the span control byte packs them, or empty where the picture draws nothing.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace art {

using Cell = uint8_t;
inline constexpr Cell kEmpty = 0xFF;

constexpr Cell make_cell(int cga, int ega) {
    return static_cast<Cell>(((cga & 7) << 4) | (ega & 15));
}
constexpr int cga_of(Cell c) {
    return (c >> 4) & 7;
}
constexpr int ega_of(Cell c) {
    return c & 15;
}

// Named colours: art/palette.txt, then any a source defines for itself.
class Palette {
  public:
    void define(const std::string& name, Cell cell) { named_[name] = cell; }
    // A name, "none" (empty) or a literal "cga/ega" pair such as 3/15.
    Cell lookup(const std::string& name) const;
    void load(const std::string& path);

  private:
    std::map<std::string, Cell> named_;
};

}  // namespace art
