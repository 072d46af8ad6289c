/*
 * Draws the text cursor over a rendered picture and detects screen changes from the video state,
 * without rendering. screen_source flattens the mode, colours, cursor and screen memory into
 * bytes, and ScreenWatch compares the present bytes with those last taken as shown.
 */
#include "host/common/screen_watch.h"

#include "pc/pc.h"

namespace {

void screen_source(const Pc& pc, std::vector<uint8_t>& out) {
    const Video& v = pc.video;
    out.assign(
        {v.mode, v.page, v.cga_palette, v.cga_background, pc.console.cursor_row, pc.console.cursor_column});
    if (v.is_ega()) {
        const auto* page = reinterpret_cast<const uint8_t*>(v.ega.data() + v.page * Video::kEgaPageBytes);
        // The 8000 words are one 320x200 page at eight pixels a word; other pages do not count as
        // a change.
        out.insert(out.end(), page, page + 8000 * sizeof(uint32_t));
    } else if (v.is_graphics()) {
        out.insert(out.end(), v.cga.begin(), v.cga.end());
    } else {
        for (const TextCell& cell : pc.console.cells) {
            out.push_back(cell.code);
            out.push_back(cell.attribute);
        }
    }
}

}  // namespace

void draw_text_cursor(const Pc& pc, ScreenImage& image) {
    // A width of 0 means that nothing has been rendered yet, so there are no pixels to draw on.
    if (pc.video.is_graphics() || image.width == 0) return;
    const int row = pc.console.cursor_row, column = pc.console.cursor_column;
    if (row >= TextConsole::kRows || column >= TextConsole::kColumns) return;
    const uint32_t colour = sixteen_colours()[pc.console.at(row, column).attribute & 0x0F];
    for (int line = 6; line < 8; ++line) {
        uint32_t* p = &image.pixels[static_cast<size_t>((row * 8 + line) * image.width + column * 8)];
        for (int i = 0; i < 8; ++i) p[i] = colour;
    }
}

bool same_picture(const ScreenImage& a, const ScreenImage& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

void ScreenWatch::mark_shown(const Pc& pc) {
    screen_source(pc, shown_);
}

bool ScreenWatch::changed(const Pc& pc) {
    screen_source(pc, source_);
    if (source_ == shown_) return false;
    // The new state becomes the shown one, so a change is reported once; swapping lets both
    // buffers keep their storage.
    shown_.swap(source_);
    return true;
}
