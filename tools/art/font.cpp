/*
 * Reads a pixel font from text and paints strings with it. The loader gathers rows under the
 * latest glyph heading and checks them against the declared size; drawing and measuring then use
 * the same advance, the letter width plus one column, times the scale.
 */
#include "art/font.h"

#include <fstream>
#include <sstream>

#include "art/error.h"

namespace art {

Font Font::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail(path, "cannot be read");
    Font font;
    std::string line;
    char current = 0;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = path + ":" + std::to_string(number);
        std::istringstream words(line);
        std::string word;
        // Comments start with ';' because '#' marks a painted pixel in a glyph row.
        if (!(words >> word) || word[0] == ';') continue;
        if (word == "size") {
            words >> font.width_ >> font.height_;
        } else if (word == "glyph") {
            std::string name;
            words >> name;
            current = name == "space" ? ' ' : name == "hash" ? '#' : name[0];
            font.glyphs_[current] = {};
        } else {
            if (current == 0) fail(where, "glyph rows before any \"glyph\" line");
            // The size line has to come first: width_ is zero until then, so a row would fail
            // here.
            if (static_cast<int>(word.size()) != font.width_) fail(where, "glyph row of the wrong width");
            font.glyphs_[current].push_back(word);
        }
    }
    // A glyph with no rows passes: it paints nothing but still advances the pen.
    for (const auto& [ch, rows] : font.glyphs_)
        if (!rows.empty() && static_cast<int>(rows.size()) != font.height_)
            fail(path, std::string("glyph '") + ch + "' has the wrong number of rows");
    return font;
}

int Font::text_width(const std::string& text, int scale) const {
    if (text.empty()) return 0;
    // Three letters 5 wide at scale 2 give 3 * 6 * 2 - 2 = 34, without a trailing gap.
    return static_cast<int>(text.size()) * (width_ + 1) * scale - scale;
}

void Font::draw(Canvas& canvas, int x, int y, const std::string& text, Cell c, int scale) const {
    for (const char ch : text) {
        const auto it = glyphs_.find(ch);
        if (it == glyphs_.end()) throw ArtError(std::string("the font has no glyph for '") + ch + "'");
        for (size_t row = 0; row < it->second.size(); ++row)
            for (int col = 0; col < width_; ++col)
                if (it->second[row][static_cast<size_t>(col)] == '#')
                    canvas.fill_rect(x + col * scale, y + static_cast<int>(row) * scale,
                                     x + col * scale + scale - 1,
                                     y + static_cast<int>(row) * scale + scale - 1, c);
        x += (width_ + 1) * scale;
    }
}

}  // namespace art
