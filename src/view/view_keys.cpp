/*
 * Maps the latest function-key scan code to writes on the shared platform state; a code it does
 * not know changes nothing.
 */
#include "view/view_keys.h"

#include "game/game.h"
#include "gfx/display.h"
#include "pc/keyboard.h"
#include "view/set_up_view.h"

void handle_function_keys(Game& g) {
    PlatformState& p = g.platform;
    // The pen colour is set to 0 ahead of clear_screen so that the clear comes out black.
    const auto outside = [&](uint8_t zoom) {
        p.outside_view = 0xFF;
        p.chase_zoom = zoom;
        g.gfx.draw.pen_colour = 0;
        clear_screen(g);
    };
    switch (p.fkey_scan) {
        case scan::kF1:
            p.outside_view = 0;
            p.look_direction = look::kFront;
            // Looked up by the same direction, so the two fields stay in step.
            p.look_angle = look::kAngle[look::kFront];
            set_up_view(g);
            break;
        case scan::kF2:
            outside(0);
            break;
        case scan::kF3:
            outside(1);
            break;
        case scan::kF4:
            outside(2);
            break;
        case scan::kF10:
            p.quit_requested = 1;
            break;
        default:
            break;
    }
}
