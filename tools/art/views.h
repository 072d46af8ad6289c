// The 37 views of a turned object in the order the game picks them: picture 0 seen from straight above,
// 1 from straight below, then 2 + 5 × aspect group + elevation band.
#pragma once

#include <vector>

#include "art/canvas.h"
#include "art/model.h"
#include "art/render.h"

namespace art {

inline constexpr int kViewCount = 37;

// The direction picture n is seen from. The game turns pictures 0 and 1 on the screen by the object's
// heading alone, and both read rightly with the nose toward the bottom of the picture.
ModelView view_for_picture(int n);

// Picture n of the model drawn around the anchor (0, 0) on a canvas of -127..127 each way.
Canvas render_view(const Model& model, int n);

}  // namespace art
