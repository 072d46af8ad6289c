// What the game reads from the ROM: the 8x8 character set at F000:FA6E.
#include "pc/pc.h"
#include "pc/rom_font.h"

uint8_t Pc::rom_read(uint16_t segment, uint16_t offset) const {
    const uint32_t address = (static_cast<uint32_t>(segment) << 4) + offset;
    const uint32_t font = (static_cast<uint32_t>(kRomFontSegment) << 4) + kRomFontOffset;
    if (address >= font && address < font + rom_font().size()) return rom_font()[address - font];
    return 0;
}
