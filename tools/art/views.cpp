#include "art/views.h"

namespace art {

ModelView view_for_picture(int n) {
    ModelView v;
    if (n == 0) {  // from above: the top, nose toward the bottom of the picture
        v.aspect = 0;
        v.elevation = -64;
    } else if (n == 1) {  // from below: the underside, nose toward the bottom of the picture
        v.aspect = 128;
        v.elevation = 64;
    } else {
        // the middle of each group's and band's range of angles; groups 0 and 6 are centred on the nose and
        // the tail because the game mirrors the other half. The level band looks down a little, so that
        // wings seen edge-on still show some of their top, except broadside: there the whole span would
        // fold into a block over the fuselage, and the level profile (wings as thin sections with the sky
        // between them) reads better.
        constexpr double aspects[7] = {0, 21, 42, 64, 85, 106, 128};
        constexpr double elevations[5] = {-42, -21, -5, 21, 42};
        const int group = (n - 2) / 5, band = (n - 2) % 5;
        v.aspect = aspects[group];
        v.elevation = group == 3 && band == 2 ? 0 : elevations[band];
    }
    return v;
}

Canvas render_view(const Model& model, int n) {
    Canvas canvas(-127, -127, 127, 127);
    render_model(canvas, model, view_for_picture(n), 0, 0);
    return canvas;
}

}  // namespace art
