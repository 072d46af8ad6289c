/*
 * Checks the path from a world point to a screen pixel: angles fill a TrigCache, the point's
 * offset from the camera is rotated into view space, and the result is divided by its depth.
 * Literal expectations pin the 16-bit rounding and wrapping on the way. The functions ending in
 * _of get their inputs as arguments, while one test goes through a Game and must arrive at the
 * same numbers.
 */
#include "math/view_space.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "game/math_state.h"
#include "math/trig_cache.h"
#include "pc/pc.h"
#include "support/fake_host.h"

namespace {
TrigCache trig(Angle8 heading, Angle8 roll, Angle8 pitch) {
    TrigCache t;
    fill_trig(t, heading, roll, pitch);
    return t;
}

struct ViewCase {
    WorldPoint p, camera;
    Angle8 heading, roll, pitch;
    ViewPoint view;
    ScreenPoint screen;
};

// Worked through the rotation and the division step by step.
TEST(ViewSpace, RotatesAndProjectsWorkedPoints) {
    const ViewCase cases[] = {
        {{1000, 2000, -500}, {0, 1500, 0}, 64, 0, 0, {497, 496, 992}, {true, 224, 31}},
        {{1000, 2000, -500}, {0, 1500, 0}, 100, 20, 246, {-165, 382, 1138}, {true, 142, 53}},
        {{-300, 700, 900}, {100, 650, -50}, 200, 130, 30, {-849, 314, 487}, {true, -63, 177}},
        {{-300, 700, 900}, {100, 650, -50}, 200, 64, 30, {49, -240, 989}, {true, 166, 126}},
        {{-300, 700, 900}, {100, 650, -50}, 200, 65, 30, {29, 1006, -139}, {false, 0, 0}},
        {{30000, -20000, -32000}, {-30000, 20000, 32000}, 37, 191, 250, {-25330, 4414, -2776}, {false, 0, 0}},
        {{5, 5, 800}, {0, 0, 0}, 0, 192, 5, {-5, 99, 786}, {true, 160, 80}},
    };
    for (const ViewCase& c : cases) {
        const TrigCache t = trig(c.heading, c.roll, c.pitch);
        // The offset from the camera wraps to 16 bits: 30000 - -30000 = 60000 is rotated as -5536.
        // A full sine counts as 255/256, so in the first row 1000 shrinks to 996 and then to 992
        // over two multiplications.
        const ViewPoint v = to_view_space_of(t, c.p, c.camera);
        EXPECT_EQ(v.vx, c.view.vx) << int(c.heading) << "/" << int(c.roll) << "/" << int(c.pitch);
        EXPECT_EQ(v.vy, c.view.vy) << int(c.heading) << "/" << int(c.roll) << "/" << int(c.pitch);
        EXPECT_EQ(v.vz, c.view.vz) << int(c.heading) << "/" << int(c.roll) << "/" << int(c.pitch);
        const ScreenPoint s = project_point_of(t, v);
        EXPECT_EQ(s.visible, c.screen.visible);
        // Being visible depends on depth alone: the third row lands at column -63 and still
        // counts, while a negative vz leaves no position to compare.
        if (s.visible) {
            EXPECT_EQ(s.sx, c.screen.sx);
            EXPECT_EQ(s.sy, c.screen.sy);
        }
    }
}

TEST(ViewSpace, FrontViewLooksAlongTheDirectionOfFlight) {
    // Heading 0 flies toward +x; the front look adds 64 to the view's yaw.
    const TrigCache t = trig(0 + 64, 0, 0);
    const ViewPoint ahead = to_view_space_of(t, {1000, 0, 0}, {0, 0, 0});
    EXPECT_EQ(ahead.vx, 0);
    EXPECT_EQ(ahead.vy, 0);
    EXPECT_GT(ahead.vz, 0);
    const ViewPoint left = to_view_space_of(t, {0, 0, 1000}, {0, 0, 0});  // +z lies to the left of +x
    EXPECT_LT(left.vx, 0);
    const ViewPoint above = to_view_space_of(t, {1000, 500, 0}, {0, 0, 0});
    EXPECT_GT(above.vy, 0);
}

TEST(ViewSpace, ReadsTheCameraAndViewTrigFromTheGame) {
    FakeHost host;
    Pc pc{host};
    Game g{pc};
    g.world.flight.heading = 36;
    g.platform.look_angle = 64;
    g.view.view_roll = 20;
    g.view.view_pitch = 246;
    // The view's yaw is heading plus look angle, 36 + 64 = 100, so this repeats the second row of
    // the worked cases. The angles must be set before this call; the camera is read later, by
    // to_view_space.
    trig_of_view(g);
    g.view.camera_x = 0;
    g.view.camera_alt = 1500;
    g.view.camera_z = 0;
    const ViewPoint v = to_view_space(g, {1000, 2000, -500});
    EXPECT_EQ(v.vx, -165);
    EXPECT_EQ(v.vy, 382);
    EXPECT_EQ(v.vz, 1138);
    const ScreenPoint s = project_point(g, v);
    EXPECT_EQ(s.sx, 142);
    EXPECT_EQ(s.sy, 53);
}

TEST(ViewSpace, IsInvertedExactlyForRollsOf65To191) {
    // Inverted means a negative cosine of the roll. At 64 and 192 the cosine is 0, which still
    // counts as upright.
    for (int roll = 0; roll < 256; ++roll)
        EXPECT_EQ(view_inverted(trig(0, static_cast<Angle8>(roll), 0)), roll >= 65 && roll <= 191) << roll;
}

struct ProjectCase {
    ViewPoint v;
    ScreenPoint screen;
};

TEST(ProjectPoint, DividesWithTheReplacedDivisorsAndHalvesTowardMinusInfinity) {
    const TrigCache level = trig(0, 0, 0);
    const ProjectCase cases[] = {
        {{0, 0, 0}, {false, 0, 0}},
        {{10, 10, -5}, {false, 0, 0}},
        {{100, 50, 200}, {true, 224, 63}},
        {{0, 0, 1}, {true, 160, 95}},
        {{-1, -1, 1}, {true, -96, 351}},  // -1 halves to -1
        {{1, 1, 1}, {true, 160, 95}},     // 1 halves to 0
        {{128, 128, 1}, {true, 160 + 16384, 95 - 16384}},
        {{129, 129, 1}, {true, 160 + 8192, 95 - 5461}},  // divisors 2 and 3
        {{30000, -30000, 1}, {true, 16500, 16366}},      // divisors 235 and 236
        {{-32768, 32767, 2}, {true, 160 - 16320, 95 - 16319}},
    };
    for (const ProjectCase& c : cases) {
        // An offset is halved rounding down, multiplied by 256 and divided by the depth: 100 at
        // depth 200 gives 50 * 256 / 200 = 64, so column 224. A depth too small for the offset is
        // replaced by |v| / 128 plus 1 for the column and plus 2 for the row: 129 at depth 1
        // divides by 2 and 3, while 128 still divides by 1.
        const ScreenPoint s = project_point_of(level, c.v);
        EXPECT_EQ(s.visible, c.screen.visible) << c.v.vx << ", " << c.v.vy << ", " << c.v.vz;
        if (!s.visible) continue;
        EXPECT_EQ(s.sx, c.screen.sx) << c.v.vx << ", " << c.v.vz;
        EXPECT_EQ(s.sy, c.screen.sy) << c.v.vy << ", " << c.v.vz;
    }
}

TEST(ProjectPoint, CentreColumnAtEveryDepthAndFlippedRowsWhenInverted) {
    const TrigCache level = trig(0, 0, 0);
    for (int16_t depth : {1, 2, 100, 32767}) EXPECT_EQ(project_point_of(level, {0, 40, depth}).sx, 160);
    // The row offset is 50 * 256 / 200 = 64. It goes above the centre row 95 when upright and
    // below it when inverted.
    EXPECT_EQ(project_point_of(trig(0, 0, 0), {0, 100, 200}).sy, 95 - 64);
    EXPECT_EQ(project_point_of(trig(0, 128, 0), {0, 100, 200}).sy, 95 + 64);
    EXPECT_EQ(project_point_of(trig(0, 65, 0), {0, 100, 200}).sy, 95 + 64);
    EXPECT_EQ(project_point_of(trig(0, 64, 0), {0, 100, 200}).sy, 95 - 64);
}
}  // namespace
