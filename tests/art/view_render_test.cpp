// The art tools render each of the 37 views from the direction the game picks it for: unmirrored views
// show the nose to the left with the left wing toward the viewer, level band 2 of group 3 is broadside,
// and pictures 0 and 1 have the nose toward the bottom.
#include <gtest/gtest.h>

#include "art/views.h"

namespace {

using art::Cell;
using art::make_cell;

constexpr Cell kNose = make_cell(2, 4), kLeftWing = make_cell(1, 1), kRightWing = make_cell(3, 15);

void add_box(art::Model& m, art::Vec3 a, art::Vec3 b, Cell c) {
    const auto quad = [&](art::Vec3 p, art::Vec3 q, art::Vec3 r, art::Vec3 s) {
        m.triangles.push_back({{p, q, r}, c});
        m.triangles.push_back({{p, r, s}, c});
    };
    quad({a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z});
    quad({a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z});
    quad({a.x, a.y, a.z}, {a.x, b.y, a.z}, {a.x, b.y, b.z}, {a.x, a.y, b.z});
    quad({b.x, a.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {b.x, a.y, b.z});
    quad({a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z});
    quad({a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z});
}

// A cross of a nose block (x > 0), a left wing (z < 0) and a right wing (z > 0).
art::Model marked_model() {
    art::Model m;
    m.scale = 1;
    add_box(m, {0, -3, -3}, {40, 3, 3}, kNose);
    add_box(m, {-5, -1, -40}, {5, 1, -3}, kLeftWing);
    add_box(m, {-5, -1, 3}, {5, 1, 40}, kRightWing);
    return m;
}

struct Centre {
    double x = 0, y = 0;
    int count = 0;
};

Centre centre_of(const art::Canvas& c, Cell cell) {
    Centre r;
    for (int y = c.top(); y <= c.bottom(); ++y)
        for (int x = c.left(); x <= c.right(); ++x)
            if (c.get(x, y) == cell) r.x += x, r.y += y, ++r.count;
    if (r.count) r.x /= r.count, r.y /= r.count;
    return r;
}

TEST(ViewRender, BroadsideShowsTheNoseLeftAndTheLeftWingNear) {
    const art::Model m = marked_model();
    const Centre nose = centre_of(art::render_view(m, 2 + 5 * 3 + 2), kNose);
    ASSERT_GT(nose.count, 0);
    EXPECT_LT(nose.x, -10);
    // looked down on from well above, the near wing lies below the fuselage on the screen, the far one above
    const art::Canvas from_above = art::render_view(m, 2 + 5 * 3 + 0);
    EXPECT_GT(centre_of(from_above, kLeftWing).y, 10);
    EXPECT_LT(centre_of(from_above, kRightWing).y, -10);
}

TEST(ViewRender, NoseOnHasTheLeftWingOnTheRightOfThePicture) {
    const art::Canvas nose_on = art::render_view(marked_model(), 2 + 2);
    EXPECT_GT(centre_of(nose_on, kLeftWing).x, 10);
    EXPECT_LT(centre_of(nose_on, kRightWing).x, -10);
}

TEST(ViewRender, FromAboveAndBelowTheNosePointsDown) {
    const art::Model m = marked_model();
    for (const int n : {0, 1}) {
        const art::Canvas c = art::render_view(m, n);
        EXPECT_GT(centre_of(c, kNose).y, 10) << n;
        EXPECT_NEAR(centre_of(c, kNose).x, 0, 1) << n;
    }
    // from above the right wing lies on the picture's left, from below on its right
    EXPECT_LT(centre_of(art::render_view(m, 0), kRightWing).x, -10);
    EXPECT_GT(centre_of(art::render_view(m, 1), kRightWing).x, 10);
}

TEST(ViewRender, UpperBandsShowTheUnderside) {
    art::Model m;
    m.scale = 1;
    add_box(m, {-20, 0, -20}, {20, 0.5, 20}, make_cell(3, 15));  // a plate with a white top
    m.triangles.push_back({{{-20, -0.2, -20}, {20, -0.2, -20}, {20, -0.2, 20}}, make_cell(2, 4)});
    m.triangles.push_back({{{-20, -0.2, -20}, {20, -0.2, 20}, {-20, -0.2, 20}}, make_cell(2, 4)});
    EXPECT_GT(centre_of(art::render_view(m, 2 + 5 * 3 + 4), make_cell(2, 4)).count, 100);  // from below
    EXPECT_EQ(centre_of(art::render_view(m, 2 + 5 * 3 + 0), make_cell(2, 4)).count, 0);    // from above
}

}  // namespace
