/*
 * Checks how a crash ends, first through crash_fate alone and then through the whole sequence on a
 * fake PC. There fly_player brings the aircraft to the ground, ground_impact flashes the screen,
 * and crash_outcome shows the picture and leaves the fate in mission_result. Tests that need no
 * flight step set the flight values and call crash_outcome directly. CrashHost notes two corner
 * pixels of every presented frame, so the flashes can be checked afterwards.
 */
#include "career/crash.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "game/game.h"
#include "gfx/display.h"
#include "pc/pc.h"
#include "sim/flight_model.h"
#include "support/fake_host.h"
#include "support/game_dir.h"

namespace {
// The arguments of crash_fate and its expected answer: 1 is death, 2 is capture, 3 is neither.
struct CrashCase {
    uint16_t airspeed;
    int8_t pitch;
    int16_t pos_x;
    uint8_t nation;
    uint8_t fate;
};

TEST(CrashFate, SpeedAttitudeAndTheSideOfTheLineDecide) {
    // The rows sit on the edges of the rules. Speed above 128 kills, and so does speed below 64
    // with a pitch of 30, though not of 24. Otherwise a landing 1024 or more beyond the line,
    // positive for nation 0 and negative for nation 1, means capture. The last two rows show that
    // death is decided before capture.
    const CrashCase cases[] = {
        {129, 0, 0, 0, 1},     {128, 24, 0, 0, 3},   {100, 30, 0, 0, 3},    {63, 30, 0, 0, 1},
        {64, 30, 0, 0, 3},     {8, -20, 0, 0, 3},    {63, 24, 0, 0, 3},     {1024, 0, 0, 0, 1},
        {100, 0, 1024, 0, 2},  {100, 0, 1023, 0, 3}, {100, 0, -1024, 1, 2}, {100, 0, -1023, 1, 3},
        {100, 0, -5000, 0, 3}, {100, 0, 5000, 1, 3}, {200, 0, 5000, 0, 1},  {63, 30, 5000, 0, 1},
    };
    for (const CrashCase& c : cases)
        EXPECT_EQ(crash_fate(c.airspeed, c.pitch, c.pos_x, c.nation), c.fate)
            << c.airspeed << " / " << int(c.pitch) << " / " << c.pos_x << " / " << int(c.nation);
}

// Keeps the colour of a few points of every presented frame.
class CrashHost : public FakeHost {
  public:
    std::vector<std::array<uint8_t, 2>> frames;  // pixels (0, 0) and (319, 199)
    std::function<void()> when_keyboard_empty;
    void frame_presented(Pc& pc) override {
        FakeHost::frame_presented(pc);
        // Read as the frame is presented, because the next flash overwrites these pixels.
        frames.push_back({pc.video.visible_pixel(0, 0), pc.video.visible_pixel(319, 199)});
    }
    void keyboard_empty(Pc& pc) override {
        if (when_keyboard_empty) when_keyboard_empty();
        FakeHost::keyboard_empty(pc);
    }
};

struct CrashFixture : ::testing::Test, GameDir {
    CrashHost host;
    Pc pc{host};
    Game g{pc};
    PlayerFlight& f = g.world.flight;

    CrashFixture() : GameDir("aero_crash_") {
        pc.files.directory = dir;
        // Every clock read moves time on by 0.05 s, so 20 reads pass a second and timed waits end
        // without real waiting.
        host.step_us_per_clock_read = 50000;
        for (int i = 0; i < 8; ++i) host.type('A', 0x1E);
        init_display(g, 2);  // EGA: text colour 15
        player_object(g.world).life = 160;
        // Ending the table at entry 1 leaves no other objects to take part.
        mark_table_end(g.world.object_table[1]);
        // The starting state is a fast dive just above the ground; tests override what they need.
        f.altitude = 10;
        f.pitch = 32;
        f.airspeed = 200;
        f.pos_x = 2000;
    }
    void write_crash_picture() const { write_file("CRASH.SCN", {0xAA}); }  // no spans: only the backdrop
};

// The flight altitude is clamped to 0 from -14, while the player's entry in the object table must
// keep its old position.
TEST_F(CrashFixture, GroundContactFlashesDecidesAndLeavesTheOwnRecordWhereItWas) {
    write_crash_picture();
    WorldObject& me = player_object(g.world);
    me.x = 777;
    me.alt = 10;
    ASSERT_TRUE(fly_player(g));  // 10 - 24 reaches the ground
    ground_impact(g);
    crash_outcome(g);
    EXPECT_EQ(f.altitude, 0);
    EXPECT_EQ(g.shell.mission_result, 1);  // 200 is too fast to survive
    EXPECT_EQ(me.x, 777);
    EXPECT_EQ(me.alt, 10);
    ASSERT_GE(host.frames.size(), 17u);
    for (int i = 0; i < 16; ++i) {
        const uint8_t expected = i % 2 == 0 ? 15 : 0;
        EXPECT_EQ(host.frames[i][0], expected) << "flash frame " << i;
        EXPECT_EQ(host.frames[i][1], expected) << "flash frame " << i;
    }
    EXPECT_EQ(host.frames[16][0], g.gfx.display.backdrop_colour);  // the crash picture over its backdrop
    EXPECT_EQ(host.effect_frames, 16);  // the flashes, and only they, are steps of a timed effect
}

// The altitude comes up from below: -22 + 22 is 0. A contact check that looked only for negative
// values would miss it.
TEST_F(CrashFixture, AStepToExactlyZeroIsAGroundContact) {
    write_crash_picture();
    f.pitch = -32;
    f.throttle = 3800;
    f.airspeed = 128;  // climbs 22
    f.altitude = -22;
    f.pos_x = 0;
    ASSERT_TRUE(fly_player(g));
    crash_outcome(g);
    EXPECT_EQ(f.altitude, 0);
    EXPECT_EQ(g.shell.mission_result, 3);
}

TEST_F(CrashFixture, SlowLandingBehindTheLinesIsCapturedAndTheClipWindowComesBack) {
    write_crash_picture();
    // A narrow window that differs from the full screen, so a clip left changed by the crash
    // picture would show.
    g.gfx.draw.clip_left = 40;
    g.gfx.draw.clip_right = 200;
    f.airspeed = 100;
    f.pitch = 0;
    f.pos_x = 1500;
    crash_outcome(g);
    EXPECT_EQ(g.shell.mission_result, 2);
    EXPECT_EQ(g.gfx.draw.clip_left, 40);
    EXPECT_EQ(g.gfx.draw.clip_right, 200);
}

TEST_F(CrashFixture, AMissingCrashPictureAsksForTheDiskUntilItLoads) {
    int looks = 0;
    // The picture is absent at first and is written the first time the keyboard is found empty, so
    // a later attempt can load it.
    host.when_keyboard_empty = [&] {
        if (++looks == 1) write_crash_picture();
    };
    f.airspeed = 20;
    f.pitch = 0;
    f.pos_x = 0;
    crash_outcome(g);
    EXPECT_GE(looks, 1);
    EXPECT_EQ(g.shell.mission_result, 3);
}
}  // namespace
