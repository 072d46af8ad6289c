/*
 * Turns text scripts into pictures. draw_picture sets a Painter on an empty Picture; run_file
 * reads the script line by line, words_of splits each line, and command picks the drawing step by
 * the first word. The offset, colours, map keys and canvas carry over from line to line and into
 * included files, so order matters: "extent" or "screen" comes before any drawing, and a key
 * before the map row that uses it. ArtLibrary loads fonts and models on first use and keeps them
 * for later pictures.
 */
#include "art/drawing.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <vector>

#include "art/error.h"
#include "art/render.h"

namespace art {

ArtLibrary::ArtLibrary(std::string root) : root_(std::move(root)) {
    palette_.load(path("palette.txt"));
}

// The font is loaded before the entry is added, so a failed load leaves nothing behind and the
// next call tries again.
const Font& ArtLibrary::font(const std::string& name) {
    auto it = fonts_.find(name);
    if (it == fonts_.end()) it = fonts_.emplace(name, Font::load(path("fonts/" + name + ".font"))).first;
    return it->second;
}

// Models are read with the library's own palette, not a Painter's copy. Colours that a script
// defines therefore do not reach a model, and one loaded model can serve several pictures.
const Model& ArtLibrary::model(const std::string& relative) {
    auto it = models_.find(relative);
    if (it == models_.end()) it = models_.emplace(relative, load_model(path(relative), palette_)).first;
    return it->second;
}

namespace {

// Splits a line into words; "quoted text" is one word (without its quotes).
std::vector<std::string> words_of(const std::string& line) {
    // The line text 5 9 white "GO #1" scale=2 gives six words, with GO #1 as the fifth. A quote or
    // # has its special meaning only where a word begins; inside a word it is an ordinary
    // character.
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        } else if (line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            if (end == std::string::npos) throw ArtError("a quoted text is not closed");
            words.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (line[i] == '#') {
            break;
        } else {
            size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

// Callers use x = cx + r sin t and y = cy - r cos t. As y grows downwards, 0 degrees points up and
// 90 to the right.
double radians(double degrees_clockwise_from_up) {
    return degrees_clockwise_from_up * std::numbers::pi / 180;
}

// Runs one picture's script, with the files it includes, and holds the state that lasts between
// its lines.
class Painter {
  public:
    Painter(ArtLibrary& library, Picture& picture) : library_(library), picture_(picture) {
        // A copy, so colours the script defines end with this picture and leave the library's
        // palette unchanged.
        palette_ = library.palette();
    }

    void run_file(const std::string& relative, double dx, double dy) {
        std::ifstream in(library_.path(relative));
        if (!in) throw ArtError(library_.path(relative) + ": cannot be read");
        // Offsets of nested includes add up: a file included with dx 5 from one at offset 10 draws
        // at 15. The old values return when the file ends, so an "offset" line inside it does not
        // move the rest of the including file. Colours, keys and the canvas are not put back.
        const double saved_dx = dx_, saved_dy = dy_;
        dx_ += dx;
        dy_ += dy;
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const std::string where = library_.path(relative) + ":" + std::to_string(number);
            try {
                // Map rows must be caught before words_of sees them: spaces hold columns there,
                // and # or a quote may be a map character.
                if (map_rows_ >= 0) {
                    map_line(line);
                    continue;
                }
                const std::vector<std::string> w = words_of(line);
                if (!w.empty()) command(w);
            } catch (const ArtError& e) {
                // An error from an included file already starts with its own path and line. It
                // passes through the outer run_file calls unchanged and so names the innermost
                // place.
                if (std::string(e.what()).rfind(library_.root(), 0) == 0) throw;  // already placed
                fail(where, e.what());
            }
        }
        // A map has to end in the file that began it; otherwise the lines of the including file
        // would be read as map rows.
        if (map_rows_ >= 0) fail(library_.path(relative), "a map is not closed by \"end\"");
        dx_ = saved_dx;
        dy_ = saved_dy;
    }

  private:
    double num(const std::vector<std::string>& w, size_t i) const {
        if (i >= w.size()) throw ArtError("\"" + w[0] + "\" needs more numbers");
        try {
            size_t used = 0;
            // std::stod stops at the first character it cannot use: "12px" gives 12 with 2 of 4
            // characters used, and the length check rejects it. That throw lands in the catch
            // below, so both kinds of bad number give one message.
            const double v = std::stod(w[i], &used);
            if (used != w[i].size()) throw std::invalid_argument(w[i]);
            return v;
        } catch (const std::exception&) {
            throw ArtError("\"" + w[i] + "\" is not a number");
        }
    }
    // Positions go through X and Y and take the offset; radii, widths and angles use num alone,
    // because moving a drawing must not change its size.
    double X(const std::vector<std::string>& w, size_t i) const { return num(w, i) + dx_; }
    double Y(const std::vector<std::string>& w, size_t i) const { return num(w, i) + dy_; }
    int iX(const std::vector<std::string>& w, size_t i) const {
        // Rounding comes after the offset is added: 10.3 with offset 0.4 gives 11, where rounding
        // first would give 10.
        return static_cast<int>(std::lround(X(w, i)));
    }
    int iY(const std::vector<std::string>& w, size_t i) const {
        return static_cast<int>(std::lround(Y(w, i)));
    }
    Cell colour(const std::vector<std::string>& w, size_t i) const {
        if (i >= w.size()) throw ArtError("\"" + w[0] + "\" needs a colour");
        return palette_.lookup(w[i]);
    }
    std::map<std::string, std::string> options(const std::vector<std::string>& w, size_t from) const {
        std::map<std::string, std::string> o;
        for (size_t i = from; i < w.size(); ++i) {
            const auto eq = w[i].find('=');
            if (eq == std::string::npos) throw ArtError("expected name=value, not \"" + w[i] + "\"");
            // The split is at the first =, and a name given twice keeps its last value.
            o[w[i].substr(0, eq)] = w[i].substr(eq + 1);
        }
        return o;
    }
    // Drawing commands reach the canvas through here, so one that comes too early stops with a
    // message instead of drawing on an empty box.
    Canvas& canvas() {
        if (!have_canvas_) throw ArtError("draw commands come after \"extent\" or \"screen\"");
        return picture_.canvas;
    }

    void command(const std::vector<std::string>& w) {
        const std::string& c = w[0];
        if (c == "extent") {
            picture_.extent_left = iX(w, 1), picture_.extent_top = iY(w, 2);
            picture_.extent_right = iX(w, 3), picture_.extent_bottom = iY(w, 4);
            // This is a new, empty canvas: a second "extent" drops what was drawn before it.
            picture_.canvas = Canvas(picture_.extent_left, picture_.extent_top, picture_.extent_right,
                                     picture_.extent_bottom);
            have_canvas_ = true;
        } else if (c == "screen") {
            // The row is a plain number without the offset. Setting it to 0 or more also marks a
            // full-width picture, which draw_picture accepts without an anchor.
            picture_.start_row = static_cast<int>(num(w, 1));
            picture_.canvas = Canvas(0, picture_.start_row, 319, 199);
            picture_.extent_left = 0, picture_.extent_top = picture_.start_row;
            picture_.extent_right = 319, picture_.extent_bottom = 199;
            have_canvas_ = true;
        } else if (c == "anchor") {
            picture_.anchor_x = iX(w, 1), picture_.anchor_y = iY(w, 2);
            picture_.has_anchor = true;
        } else if (c == "colour") {
            if (w.size() != 4) throw ArtError("colour NAME cga ega");
            palette_.define(w[1], make_cell(static_cast<int>(num(w, 2)), static_cast<int>(num(w, 3))));
        } else if (c == "rect") {
            canvas().fill_rect(iX(w, 1), iY(w, 2), iX(w, 3), iY(w, 4), colour(w, 5));
        } else if (c == "frame") {
            canvas().frame_rect(iX(w, 1), iY(w, 2), iX(w, 3), iY(w, 4), colour(w, 5));
        } else if (c == "ellipse") {
            canvas().fill_ellipse(X(w, 1), Y(w, 2), num(w, 3), num(w, 4), colour(w, 5));
        } else if (c == "disc") {
            canvas().fill_ellipse(X(w, 1), Y(w, 2), num(w, 3), num(w, 3), colour(w, 4));
        } else if (c == "poly") {
            const Cell cell = colour(w, 1);
            std::vector<Point> p;
            for (size_t i = 2; i + 1 < w.size(); i += 2) p.push_back({X(w, i), Y(w, i + 1)});
            canvas().fill_polygon(p, cell);
        } else if (c == "polyline") {
            const Cell cell = colour(w, 1);
            const double width = num(w, 2);
            // Moving by one point makes each line start where the last one ended. Three points
            // make nine words, so i is 3 and then 5: two lines.
            for (size_t i = 3; i + 3 < w.size(); i += 2)
                canvas().line({X(w, i), Y(w, i + 1)}, {X(w, i + 2), Y(w, i + 3)}, cell, width);
        } else if (c == "line") {
            canvas().line({X(w, 1), Y(w, 2)}, {X(w, 3), Y(w, 4)}, colour(w, 5), w.size() > 6 ? num(w, 6) : 1);
        } else if (c == "arc") {
            arc(w);
        } else if (c == "ticks") {
            const double cx = X(w, 1), cy = Y(w, 2), r1 = num(w, 3), r2 = num(w, 4);
            const double from = num(w, 5), to = num(w, 6);
            const int count = static_cast<int>(num(w, 7));
            const Cell cell = colour(w, 8);
            const double width = w.size() > 9 ? num(w, 9) : 1;
            for (int i = 0; i < count; ++i) {
                // Both end angles get a tick: from 0 to 90 with count 4 gives 0, 30, 60 and 90. A
                // single tick sits at the first angle, since count - 1 would divide by zero.
                const double t = radians(count == 1 ? from : from + (to - from) * i / (count - 1));
                canvas().line({cx + r1 * std::sin(t), cy - r1 * std::cos(t)},
                              {cx + r2 * std::sin(t), cy - r2 * std::cos(t)}, cell, width);
            }
        } else if (c == "text") {
            text(w);
        } else if (c == "ring_text") {
            ring_text(w);
        } else if (c == "key") {
            if (w.size() != 3 || w[1].size() != 1) throw ArtError("key CHARACTER COLOUR");
            keys_[w[1][0]] = colour(w, 2);
        } else if (c == "map") {
            map_x_ = iX(w, 1), map_y_ = iY(w, 2);
            // From 0 on, run_file hands the next lines to map_line, until "end" sets this back to
            // -1.
            map_rows_ = 0;
        } else if (c == "model") {
            model(w);
        } else if (c == "speckle") {
            const int x1 = iX(w, 1), y1 = iY(w, 2), x2 = iX(w, 3), y2 = iY(w, 4);
            const Cell cell = colour(w, 5);
            const int count = static_cast<int>(num(w, 6));
            uint32_t seed = static_cast<uint32_t>(num(w, 7));
            for (int i = 0; i < count; ++i) {
                // The seed comes from the script, so the same line gives the same dots on each
                // run. The product wraps at 32 bits by design, and the shift by 8 drops the low
                // bits, which repeat soonest in this kind of generator. Two dots may fall on one
                // pixel, so count is an upper limit.
                seed = seed * 1103515245u + 12345u;
                const int x = x1 + static_cast<int>((seed >> 8) % static_cast<uint32_t>(x2 - x1 + 1));
                seed = seed * 1103515245u + 12345u;
                const int y = y1 + static_cast<int>((seed >> 8) % static_cast<uint32_t>(y2 - y1 + 1));
                canvas().set(x, y, cell);
            }
        } else if (c == "mirror") {
            canvas().mirror_left_to_right(X(w, 1));
        } else if (c == "replace") {
            canvas().replace(colour(w, 1), colour(w, 2));
        } else if (c == "offset") {
            // This replaces the offset rather than adding to it: 10 and then 5 leaves 5.
            dx_ = num(w, 1), dy_ = num(w, 2);
        } else if (c == "include") {
            if (w.size() < 2) throw ArtError("include FILE [dx dy]");
            run_file(w[1], w.size() > 3 ? num(w, 2) : 0, w.size() > 3 ? num(w, 3) : 0);
        } else {
            throw ArtError("unknown command \"" + c + "\"");
        }
    }

    void map_line(const std::string& line) {
        std::istringstream words(line);
        std::string first;
        if ((words >> first) && first == "end") {
            map_rows_ = -1;
            return;
        }
        for (size_t i = 0; i < line.size(); ++i) {
            const char ch = line[i];
            // A dot or space leaves the cell below as it was but still takes up a column.
            if (ch == '.' || ch == ' ') continue;
            const auto it = keys_.find(ch);
            if (it == keys_.end()) throw ArtError(std::string("the map uses '") + ch + "', which has no key");
            // With the map at 20, 50, the third character of the second row lands on 22, 51.
            canvas().set(map_x_ + static_cast<int>(i), map_y_ + map_rows_, it->second);
        }
        // An empty line counts too and moves the map down a row.
        ++map_rows_;
    }

    void arc(const std::vector<std::string>& w) {
        const double cx = X(w, 1), cy = Y(w, 2), rx = num(w, 3), ry = num(w, 4);
        const double from = num(w, 5), to = num(w, 6);
        const Cell cell = colour(w, 7);
        const double width = w.size() > 8 ? num(w, 8) : 1;
        // One straight piece for about every 3 degrees, and at least 4: a quarter circle gets 30,
        // an arc of 6 degrees gets 4. The sign of to - from is kept in the angle below, so an arc
        // can run either way.
        const int steps = std::max(4, static_cast<int>(std::abs(to - from) / 3));
        Point last{};
        for (int i = 0; i <= steps; ++i) {
            const double t = radians(from + (to - from) * i / steps);
            const Point p{cx + rx * std::sin(t), cy - ry * std::cos(t)};
            // The first point only sets where the first piece starts.
            if (i > 0) canvas().line(last, p, cell, width);
            last = p;
        }
    }

    void text(const std::vector<std::string>& w) {
        if (w.size() < 5) throw ArtError("text x y COLOUR \"TEXT\" [scale=N] [font=NAME] [align=...]");
        auto o = options(w, 5);
        const Font& font = library_.font(o.count("font") ? o["font"] : "label");
        const int scale = o.count("scale") ? std::stoi(o["scale"]) : 1;
        int x = iX(w, 1);
        const int width = font.text_width(w[4], scale);
        // A missing align reads as an empty string here and matches neither case, so x stays the
        // left edge. For a width of 20 and x 100, centre starts at 90 and right at 81, which puts
        // the last column on 100.
        if (o["align"] == "centre") x -= width / 2;
        if (o["align"] == "right") x -= width - 1;
        font.draw(canvas(), x, iY(w, 2), w[4], colour(w, 3), scale);
    }

    void ring_text(const std::vector<std::string>& w) {
        if (w.size() < 8) throw ArtError("ring_text cx cy r COLOUR from step \"TEXT\" [font=NAME]");
        auto o = options(w, 8);
        const Font& font = library_.font(o.count("font") ? o["font"] : "small");
        const double cx = X(w, 1), cy = Y(w, 2), r = num(w, 3);
        const Cell cell = colour(w, 4);
        const double from = num(w, 5), step = num(w, 6);
        for (size_t i = 0; i < w[7].size(); ++i) {
            const double t = radians(from + step * static_cast<double>(i));
            // Each character is drawn upright, with its middle on the circle. Half of width - 1
            // leads from the middle column to the left one: 2 columns for a width of 5.
            const int x = static_cast<int>(std::lround(cx + r * std::sin(t) - (font.width() - 1) / 2.0));
            const int y = static_cast<int>(std::lround(cy - r * std::cos(t) - (font.height() - 1) / 2.0));
            font.draw(canvas(), x, y, std::string(1, w[7][i]), cell, 1);
        }
    }

    void model(const std::vector<std::string>& w) {
        if (w.size() < 6)
            throw ArtError("model FILE cx cy aspect elevation [scale= pitch= roll= turn= colour= cut=]");
        auto o = options(w, 6);
        ModelView view;
        view.aspect = num(w, 4);
        view.elevation = num(w, 5);
        const auto opt = [&](const char* name, double fallback) {
            return o.count(name) ? std::stod(o[name]) : fallback;
        };
        view.scale = opt("scale", 1);
        view.pitch = opt("pitch", 0);
        view.roll = opt("roll", 0);
        view.screen_turn = opt("turn", 0);
        // This looks in the picture's own palette, so a colour defined by the script works here.
        if (o.count("colour")) view.only_colour = palette_.lookup(o["colour"]);
        Canvas& target = canvas();
        // The model gets a layer of the same box to itself, so that the cut clears only the
        // model's cells and not the drawing beneath. overlay then copies just the cells that are
        // left.
        Canvas layer(target.left(), target.top(), target.right(), target.bottom());
        render_model(layer, library_.model(w[1]), view, X(w, 2), Y(w, 3));
        if (o.count("cut")) {
            // The cut is a height on the screen and so takes the offset. Its own row stays: a cut
            // at 120 clears from 121 down.
            const int cut = static_cast<int>(std::lround(std::stod(o["cut"]) + dy_));
            for (int y = std::max(cut + 1, layer.top()); y <= layer.bottom(); ++y)
                for (int x = layer.left(); x <= layer.right(); ++x) layer.set(x, y, kEmpty);
        }
        target.overlay(layer);
    }

    // Both references must outlive the Painter; draw_picture uses it for a single call only.
    ArtLibrary& library_;
    Picture& picture_;
    Palette palette_;
    bool have_canvas_ = false;
    double dx_ = 0, dy_ = 0;
    std::map<char, Cell> keys_;
    // map_rows_ is -1 outside a map and otherwise the number of the next map row, counted from 0.
    int map_rows_ = -1, map_x_ = 0, map_y_ = 0;
};

}  // namespace

Picture draw_picture(ArtLibrary& library, const std::string& relative, const std::string& name) {
    Picture picture;
    picture.name = name;
    Painter(library, picture).run_file(relative, 0, 0);
    // Without "screen", start_row has to be still negative here for the missing anchor to be
    // reported.
    if (picture.start_row < 0 && !picture.has_anchor)
        fail(library.path(relative), "the picture has no anchor");
    return picture;
}

}  // namespace art
