// The whole visible screen as colour numbers, for the fronts: text modes included.
#include "pc/pc.h"
#include "pc/rom_font.h"

int Pc::screen_width() const {
    return video.is_graphics() ? 320 : TextConsole::kColumns * 8;
}

uint8_t Pc::screen_pixel(int x, int y) const {
    if (video.is_graphics()) return video.visible_pixel(x, y);
    if (x < 0 || x >= screen_width() || y < 0 || y >= TextConsole::kRows * 8) return 0;
    const TextCell& cell = console.at(y / 8, x / 8);
    const uint8_t bits =
        cell.code < kRomFontGlyphs ? rom_font()[static_cast<size_t>(cell.code * 8 + y % 8)] : 0;
    const bool foreground = (bits << (x % 8)) & 0x80;
    return foreground ? (cell.attribute & 0x0F) : ((cell.attribute >> 4) & 0x07);
}
