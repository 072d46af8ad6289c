// BIOS video services: mode, page, CGA palette and background.
#include "pc/pc.h"

void Pc::bios_set_mode(uint8_t mode) {
    const bool text = mode == 2 || mode == 3;
    // An unsupported mode returns before anything changes, so screen, page and cursor stay as they
    // were.
    if (!text && mode != 4 && mode != 0x0D) return;  // the game sets no other mode

    video.mode = mode;
    video.page = 0;
    console.cursor_row = 0;
    console.cursor_column = 0;
    if (text) {
        console.cells.fill(TextCell{});
    } else if (mode == 4) {
        // Only the memory of the mode being entered is cleared; the text cells and EGA memory keep
        // their contents.
        video.cga.fill(0);
        video.cga_palette = 1;
        video.cga_background = 0;
        console.teletype_colour = 3;
    } else {
        video.ega.fill(0);
        video.reset_graphics_controller();
        console.teletype_colour = 15;
    }
}

void Pc::bios_select_page(uint8_t page) {
    video.page = page;
}

void Pc::bios_set_cga_palette(uint8_t palette) {
    // Just the low bit counts, so 2 selects palette 0.
    video.cga_palette = palette & 1;
}

void Pc::bios_set_background(uint8_t colour) {
    video.cga_background = colour & 0x0F;
}
