/*
 * Decodes span images into clipped spans around the cursor, either as stored or reflected. The
 * entry points take the bytes directly or find them in the area named by image_bank, and all of
 * them end in draw_picture, which paints through one SpanPainter and then hands the last span's
 * state back to the drawing registers.
 */
#include "gfx/span_image.h"

#include "data/image_areas.h"
#include "game/game.h"
#include "gfx/display.h"
#include "gfx/row_fill.h"

namespace {

constexpr uint8_t kEndMark = 0xAA;

std::span<const uint8_t> area_from(uint16_t id, uint16_t position) {
    const ImageArea area = image_area_bytes(id);
    // An empty result makes draw_picture return at its size check, with the registers untouched.
    if (area.bytes == nullptr || position >= area.size) return {};
    return {area.bytes + position, area.size - position};
}

uint16_t span_colour(const Game& g, uint8_t control) {
    if (is_cga(g)) return static_cast<uint8_t>((control & 0x70) >> 4);
    const uint8_t colour = control & 0x0F;
    // Only EGA reaches this line: with brown_as_red set, colour 6 is drawn as 4.
    return colour == 6 && g.gfx.brown_as_red ? 4 : colour;
}

void draw_picture(Game& g, std::span<const uint8_t> picture, bool mirrored) {
    if (picture.size() < 2) return;
    DrawState& d = g.gfx.draw;
    const auto rows_above = static_cast<int8_t>(picture[0]);
    // With cursor_y 100 and a first byte of 20, row starts at 80, and a first record with bit 7
    // set draws on 81.
    auto row = static_cast<int16_t>(d.cursor_y - rows_above);
    const int16_t x = d.cursor_x;
    SpanPainter painter(g, d.clip_left, d.clip_right);
    for (size_t at = 2; at < picture.size() && picture[at] != kEndMark; at += 3) {
        if (picture.size() - at < 3) break;  // a record cut short by the end of the data
        const uint8_t control = picture[at];
        const auto first = static_cast<int8_t>(picture[at + 1]);
        const auto last = static_cast<int8_t>(picture[at + 2]);
        if (control & 0x80) row = static_cast<int16_t>(row + 1);
        // Reflection also swaps the ends to keep them in order: around x 100, offsets -3..5 give
        // 97..105 plain and 95..103 mirrored.
        painter.span(static_cast<int16_t>(mirrored ? x - last : x + first),
                     static_cast<int16_t>(mirrored ? x - first : x + last), row, span_colour(g, control));
    }
    painter.leave_registers();
    // Set even when no span was painted, in which case leave_registers changes nothing.
    d.cursor_y = row;
}

}  // namespace

void draw_span_image_bytes(Game& g, std::span<const uint8_t> picture) {
    draw_picture(g, picture, false);
}

void draw_span_image_bytes_mirrored(Game& g, std::span<const uint8_t> picture) {
    draw_picture(g, picture, true);
}

void draw_span_image(Game& g, uint16_t position) {
    draw_picture(g, area_from(g.gfx.draw.image_bank, position), false);
}

void draw_span_image_mirrored(Game& g, uint16_t position) {
    draw_picture(g, area_from(g.gfx.draw.image_bank, position), true);
}

uint16_t bank_picture(Game&, uint16_t bank, uint16_t k) {
    const ImageArea area = image_area_bytes(bank);
    // Held in 32 bits so that a large k cannot wrap back into the table; picture 3 is read from
    // bytes 6 and 7, low byte first.
    const uint32_t at = 2u * k;
    if (area.bytes == nullptr || at + 1 >= area.size) return 0xFFFF;
    return static_cast<uint16_t>(area.bytes[at] | (area.bytes[at + 1] << 8));
}
