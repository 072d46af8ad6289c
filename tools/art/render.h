// Draws a model as the game's viewer sees it: an orthographic view from a direction given the way the game
// picks its pictures, sampled three by three inside each pixel so thin wings and struts never break up.
#pragma once

#include "art/canvas.h"
#include "art/model.h"

namespace art {

struct ModelView {
    // Angle8 units, as the game measures them: aspect 0 has the nose toward the viewer, 64 is broadside with
    // the nose to the left (the left side seen), 128 the tail toward the viewer. Elevation is positive when
    // the object is above the viewer, so its underside shows; +64 looks straight up at it, -64 straight down.
    double aspect = 64;
    double elevation = 0;
    // The object's own attitude in degrees, applied before the view: nose down, right wing down.
    double pitch = 0;
    double roll = 0;
    // Turns the finished picture clockwise on the screen, in degrees.
    double screen_turn = 0;
    double scale = 1;           // multiplies the model's own scale
    Cell only_colour = kEmpty;  // draw every face and line in this colour (a silhouette) when set
};

// The model's origin lands on (anchor_x, anchor_y); the model is clipped to the canvas.
void render_model(Canvas& canvas, const Model& model, const ModelView& view, double anchor_x,
                  double anchor_y);

}  // namespace art
