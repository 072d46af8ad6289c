/*
 * Paints the help card over a picture by writing into its pixels. draw_key_card sizes a box from
 * the table of lines, centres it, fills frame and background and hands each line to draw_text,
 * which reads the characters' shapes from the PC's ROM. Every pixel goes through fill, which
 * clips, so a picture smaller than the card just cuts off its edges.
 */
#include "host/common/key_card.h"

#include <cstring>

#include "host/common/screen_image.h"
#include "pc/pc.h"

namespace {

constexpr int kCell = 8;  // the font's characters are 8 x 8
// The box is two cells wider than this and a text line starts two cells in, so 36 characters end
// exactly at its right edge; a longer line would run over the frame.
constexpr int kColumns = 36;

enum class Style { kHeading, kText, kFooter };
struct CardLine {
    Style style;
    const char* text;
};

constexpr CardLine kLines[] = {
    {Style::kHeading, "IN FLIGHT"},
    {Style::kText, "Left Right         bank"},
    {Style::kText, "Up Down            pitch"},
    {Style::kText, "Home PgUp End PgDn bank and pitch"},
    {Style::kText, "Space Enter        fire"},
    {Style::kText, "- +                throttle"},
    {Style::kText, "8 6 2 4 or W D X A look ahead,"},
    {Style::kText, "                   right, back, left"},
    {Style::kText, "F1 cockpit   F2 F3 F4 outside"},
    {Style::kText, "P pause      S sound off and on"},
    {Style::kText, "[ ] joystick dead zone"},
    {Style::kText, "F10 quit mission  Esc exit to DOS"},
    {Style::kHeading, "IN THE MENUS"},
    {Style::kText, "Cursor keys move, Enter chooses,"},
    {Style::kText, "Esc leaves, Del on the pilot list"},
    {Style::kHeading, "THE WINDOW"},
    {Style::kText, "Alt+Enter          fullscreen"},
    {Style::kText, "Alt+PgUp Alt+PgDn  volume"},
    {Style::kText, "F12 / Shift+F12    screenshot"},
    {Style::kText, "F11                this card"},
    {Style::kFooter, "ANY KEY GOES ON"},
};
constexpr int kRows = static_cast<int>(sizeof kLines / sizeof kLines[0]);

constexpr uint32_t kBackground = 0xFF0000AA;  // blue
constexpr uint32_t kFrame = 0xFF55FFFF;       // light cyan
constexpr uint32_t kHeading = 0xFFFFFF55;     // yellow
constexpr uint32_t kText = 0xFFFFFFFF;
constexpr uint32_t kFooter = 0xFF55FFFF;

void fill(ScreenImage& image, int x, int y, int w, int h, uint32_t colour) {
    for (int row = y; row < y + h; ++row) {
        if (row < 0 || row >= image.height) continue;
        for (int column = x; column < x + w; ++column) {
            if (column >= 0 && column < image.width)
                image.pixels[static_cast<size_t>(row * image.width + column)] = colour;
        }
    }
}

void draw_text(const Pc& pc, ScreenImage& image, int x, int y, const char* text, uint32_t colour) {
    for (; *text; ++text, x += kCell) {
        const auto code = static_cast<uint8_t>(*text);
        for (int line = 0; line < kCell; ++line) {
            // The ROM font holds codes 0 to 127, eight bytes each, top line first, with the
            // leftmost pixel in bit 7; the card's text must therefore stay plain ASCII. 'A' (65)
            // starts at FA6E + 520 = FC76.
            const uint8_t bits = pc.rom_read(0xF000, static_cast<uint16_t>(0xFA6E + code * kCell + line));
            for (int i = 0; i < kCell; ++i) {
                if (bits & (0x80 >> i)) fill(image, x + i, y + line, 1, 1, colour);
            }
        }
    }
}

}  // namespace

void draw_key_card(const Pc& pc, ScreenImage& image) {
    // The 21 lines make a box of 304 x 176, which sits at 8, 12 on a 320 x 200 picture.
    const int w = (kColumns + 2) * kCell, h = (kRows + 1) * kCell;
    const int x = (image.width - w) / 2, y = (image.height - h) / 2;
    // The frame is a filled box one pixel larger all round; the background must come second to
    // leave only its rim.
    fill(image, x - 1, y - 1, w + 2, h + 2, kFrame);
    fill(image, x, y, w, h, kBackground);
    int row_y = y + kCell / 2;
    for (const CardLine& line : kLines) {
        const bool heading = line.style == Style::kHeading;
        // The footer's 15 characters take 120 pixels, so its indent is (304 - 120) / 2 = 92.
        const int indent = line.style == Style::kFooter
                               ? (w - static_cast<int>(std::strlen(line.text)) * kCell) / 2
                               : (heading ? 1 : 2) * kCell;
        const uint32_t colour = heading ? kHeading : line.style == Style::kFooter ? kFooter : kText;
        draw_text(pc, image, x + indent, row_y, line.text, colour);
        row_y += kCell;
    }
}
