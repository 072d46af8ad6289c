// The sheet of the turned objects at fighting range: a few views of each aircraft and the balloon (rows:
// British, German, triplane, balloon), drawn by the game's own turned-picture drawer over its sky (nearer)
// and its ground (farther), as a player meets them in flight.
#include "data/image_areas.h"
#include "game/game.h"
#include "gfx/display.h"
#include "gfx/rect.h"
#include "host/common/null_host.h"
#include "host/common/screen_image.h"
#include "host/headless/art_dump_parts.h"
#include "view/object_pictures.h"

namespace art_dump {
namespace {

void fill(Game& g, uint16_t colour, int16_t top, int16_t bottom) {
    g.gfx.draw.pen_colour = colour;
    set_rect(g, 0, top, 319, bottom);
    fill_rect(g);
}

}  // namespace

ArtSheet range_sheet(bool cga) {
    NullHost host;  // nothing but drawing is asked of the machine
    Pc pc{host};
    Game g{pc};
    init_display(g, cga ? 1 : 2);
    g.gfx.draw.clip_left = 0;
    g.gfx.draw.clip_right = 319;
    g.view.view_left = 0, g.view.view_right = 319, g.view.view_top = 0, g.view.view_bottom = 199;
    fill(g, g.gfx.display.sky_colour, 0, 99);
    fill(g, g.gfx.display.ground_colour, 100, 199);
    // British, German, triplane, balloon; level broadside, three-quarter views, nose-on, and one banked
    constexpr size_t kBanks[4] = {0, 2, 3, 1};
    struct Pose {
        uint16_t picture;
        uint8_t mirrored, rotation;
    };
    constexpr Pose kPoses[6] = {{19, 0, 0}, {14, 1, 0}, {24, 0, 0}, {9, 1, 20}, {29, 0, 0}, {4, 0, 0}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 6; ++column)
            for (const bool far : {false, true}) {
                const Pose p = kPoses[column];
                draw_turned_picture(g, image_bank_table[kBanks[row]], p.picture,
                                    static_cast<int16_t>(28 + 53 * column),
                                    static_cast<int16_t>(14 + 24 * row + (far ? 100 : 0)), far ? 800 : 600,
                                    p.mirrored, p.rotation);
            }
    present_frame(g);
    ScreenImage screen;
    render_screen(pc, screen);

    constexpr int kMargin = 12, kLabelHeight = 12;
    ArtSheet sheet(320 + 2 * kMargin, 200 + 2 * kMargin + kLabelHeight, cga);
    sheet.label(kMargin, kMargin,
                "British, German, triplane, balloon: near over the sky, far over the ground");
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            const int sx = kMargin + x, sy = kMargin + kLabelHeight + y;
            sheet.fill_rgb(sx, sy, sx, sy,
                           screen.pixels[static_cast<size_t>(y * screen.width + x)] & 0xFFFFFF);
        }
    return sheet;
}

}  // namespace art_dump
