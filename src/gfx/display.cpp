/*
 * Sets up the screen for CGA or EGA, shows finished frames and clears the drawing area. Drawing
 * goes to a back buffer, which present_frame copies to the visible page. The display_mode chosen
 * by init_display decides through is_cga which copy is made, so it has to be set first.
 */
#include "gfx/display.h"

#include <algorithm>

#include "game/game.h"
#include "gfx/ega_controller.h"
#include "gfx/rect.h"

void init_display(Game& g, uint8_t choice) {
    DisplayConfig& d = g.gfx.display;
    if (choice == 2) {
        d.display_mode = 0x0D;
        g.pc.bios_set_mode(0x0D);
        g.pc.bios_select_page(0);
        // The EGA branch leaves the segment and colour fields below as they were; any choice other
        // than 2 gets the CGA values.
        return;
    }
    d.display_mode = 4;
    g.pc.bios_set_mode(4);
    g.pc.bios_select_page(0);
    g.pc.bios_set_cga_palette(1);
    g.pc.bios_set_background(0);
    d.screen_segment = 0xB800;
    d.sky_colour = 1;
    // As an index into cga_patterns, 7 is 44h, colour 1 alternating with 0; odd rows shift it to
    // 11h.
    d.ground_colour = 7;
    d.text_colour = 3;
    d.needle_colour = 2;
    d.panel_colour = 1;
    d.backdrop_colour = 1;
    d.highlight_colour = 3;
}

void present_frame(Game& g) {
    if (is_cga(g)) {
        std::copy(g.gfx.cga_back_buffer.begin(), g.gfx.cga_back_buffer.end(), g.pc.video.cga.begin());
    } else {
        // In write mode 1 each write stores the four latches the read before it loaded: all planes at once.
        gc_out(g, gc_reg::kMode, gc_reg::kWriteMode1);
        // The back page starts at 8192 in each plane; the picture takes 200 * 40 = 8000 of the
        // 8192 bytes moved.
        g.pc.video.ega_move_run(8192, 0, 8192);
        // Left in write mode 1, later writes would store the latches instead of their own data.
        gc_out(g, gc_reg::kMode, 0);
    }
    g.pc.notify_frame_presented();
}

void clear_screen(Game& g) {
    DrawState& d = g.gfx.draw;
    d.clip_left = 0;
    d.clip_right = 319;
    d.clip_top = 0;
    d.clip_bottom = 199;
    d.draw_x1 = 0;
    d.draw_y1 = 0;
    d.draw_x2 = 319;
    d.draw_y2 = 199;
    fill_rect(g);
    d.clip_left = 16;
    d.clip_right = 304;
}
