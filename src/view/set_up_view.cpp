/*
 * Paints the cockpit frame in one of two ways after clearing the screen. The front view is built
 * up from a filled and ribbed wing, two panel halves and the tally, while the other directions
 * share a path that sets both windows and adds a single rim picture. Colours and line ends travel
 * to the drawing calls through the shared draw state, so they must be set before the call that
 * uses them.
 */
#include "view/set_up_view.h"

#include "data/image_areas.h"
#include "game/game.h"
#include "game/platform_state.h"
#include "gfx/display.h"
#include "gfx/rect.h"
#include "gfx/vline.h"
#include "view/cockpit_art.h"
#include "view/kill_tally.h"
#include "view/view_windows.h"

namespace {

constexpr int16_t kWingLeft = 17, kWingRight = 303, kWingTop = 0, kWingBottom = 33;
constexpr uint16_t kEgaBrown = 6, kEgaRed = 4;

// The underside of the upper wing above the windscreen, with a rib every second column.
void draw_upper_wing(Game& g) {
    DrawState& d = g.gfx.draw;
    const bool cga = is_cga(g);
    d.pen_colour = cga ? 0 : flying_for_germany(g) ? kEgaRed : kEgaBrown;
    set_rect(g, kWingLeft, kWingTop, kWingRight, kWingBottom);
    fill_rect(g);
    d.pen_colour = cga ? 3 : 0;
    d.draw_y1 = kWingTop;
    d.draw_y2 = kWingBottom;
    // Both edges are odd, so ribs fall on 17, 19 and so on up to 303, 144 in all.
    for (int16_t x = kWingLeft; x <= kWingRight; x = static_cast<int16_t>(x + 2)) {
        d.cursor_x = x;
        draw_vline(g);
    }
}

void set_up_front(Game& g) {
    const ViewWindows& w = cockpit_windows[look::kFront];
    set_view_window(g, w);
    draw_upper_wing(g);
    set_clip_window(g, w);
    draw_cockpit_piece_in_nation_colours(g, cockpit_pictures.panel_left, 80, 159);
    draw_cockpit_piece_in_nation_colours(g, cockpit_pictures.panel_right, 239, 159);
    draw_kill_tally(g);
}

}  // namespace

void set_up_view(Game& g) {
    // Only the low two bits count: 5 picks the same view as 1.
    const uint8_t direction = g.platform.look_direction & 3;
    g.gfx.draw.pen_colour = 0;
    clear_screen(g);
    if (direction == look::kFront) return set_up_front(g);

    const ViewWindows& w = cockpit_windows[direction];
    set_view_window(g, w);
    set_clip_window(g, w);
    const bool german = flying_for_germany(g);
    const CockpitPictures& c = cockpit_pictures;
    const uint16_t side_rim = german ? c.side_rim_german : c.side_rim_british;
    if (direction == look::kRight) {
        draw_cockpit_piece(g, side_rim, 160, 174);
    } else if (direction == look::kBack) {
        draw_cockpit_piece(g, german ? c.rear_cockpit_rim_german : c.rear_cockpit_rim_british, 160, 182);
    } else {
        // The remaining side reuses the right view's rim, mirrored at the same place.
        draw_cockpit_piece_mirrored(g, side_rim, 160, 174);
    }
}
