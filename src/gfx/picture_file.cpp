/*
 * Draws a full-screen picture by reading span records one at a time from a DOS file and passing
 * each to draw_span through the shared DrawState registers. load_picture_over clears the screen
 * and sets the first row and picture number before load_picture opens the file, loops over it and
 * closes it. A failure midway leaves the spans already drawn in place.
 */
#include "gfx/picture_file.h"

#include "game/game.h"
#include "gfx/display.h"
#include "gfx/span.h"

namespace {

constexpr uint8_t kEndMark = 0xAA;
constexpr uint16_t kRecordBytes = 5;

// A failed load still hands its handle back, so that the insert-disk retries cannot use up DOS's handles.
uint8_t fail_and_close(Game& g) {
    g.pc.files.close(g.gfx.file_handle);
    return 1;
}

}  // namespace

const char* picture_file_name(uint16_t picture_name) {
    return picture_name < picture_file_names.size() ? picture_file_names[picture_name] : "";
}

uint8_t load_picture(Game& g) {
    DrawState& d = g.gfx.draw;
    d.clip_left = 0;
    d.clip_right = 319;
    d.clip_top = 0;
    d.clip_bottom = 199;
    const char* name = picture_file_name(g.gfx.picture_name);
    if (*name == 0) return 1;
    const DosResult opened = g.pc.files.open(name, 0);
    if (opened.carry) return 1;
    g.gfx.file_handle = opened.ax;
    if (g.pc.files.seek(g.gfx.file_handle, 0, 0).carry) return fail_and_close(g);
    for (;;) {
        uint8_t record[kRecordBytes] = {};
        const DosResult read = g.pc.files.read(g.gfx.file_handle, record, kRecordBytes);
        if (read.carry || read.ax == 0) return fail_and_close(g);
        // Tested before the length, because the mark may be the file's final byte and so arrive as
        // a one-byte read.
        if (record[0] == kEndMark) return g.pc.files.close(g.gfx.file_handle).carry ? 1 : 0;
        if (read.ax < kRecordBytes) return fail_and_close(g);  // the file ends inside a record
        // The step comes before the drawing, so a first record with bit 7 set lands on cursor_y +
        // 1.
        if (record[0] & 0x80) d.cursor_y = static_cast<int16_t>(d.cursor_y + 1);
        // Control byte 9Ch, for example, moves down a row and gives colour 1 on CGA but 12 on EGA.
        d.pen_colour = is_cga(g) ? (record[0] & 0x70) >> 4 : record[0] & 0x0F;
        d.draw_x1 = static_cast<int16_t>(record[1] | (record[2] << 8));
        d.draw_x2 = static_cast<int16_t>(record[3] | (record[4] << 8));
        draw_span(g);
    }
}

uint8_t load_picture_over(Game& g, uint16_t picture_name, uint16_t background, int16_t first_row) {
    g.gfx.draw.pen_colour = background;
    clear_screen(g);
    g.gfx.draw.cursor_y = first_row;
    g.gfx.picture_name = picture_name;
    return load_picture(g);
}
