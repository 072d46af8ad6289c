/*
 * Draws views into the back buffer and checks them by pixel, on CGA and on EGA. Cockpit tests call
 * look(), which picks a direction and runs set_up_view, then change the flight or combat state,
 * then call frame(), which refreshes the player's trigonometry and composes the picture. The
 * outside view is composed without look(), and the kill tally is drawn directly on a cleared
 * screen.
 */
#include <gtest/gtest.h>

#include "math/trig.h"
#include "math/trig_cache.h"
#include "view/compose_view.h"
#include "view/kill_tally.h"
#include "view/set_up_view.h"
#include "view/view_fixture.h"

namespace {

// One fixed mission frame: level flight toward +z at 1000, an aircraft ahead, for each view.
class Views : public testing::TestWithParam<Adapter> {
  protected:
    // Must stay the first member: the references below bind to parts of it, and members are
    // initialised in the order of their declaration.
    ViewScreen s{GetParam()};
    PlatformState& p = s.g.platform;
    CombatState& c = s.g.world.combat;
    ViewState& v = s.g.view;
    const DisplayConfig& colours = s.g.gfx.display;

    Views() {
        s.g.world.flight.fuel = 20000;
        // 40 to the side, 10 above and 400 ahead of the player. Angles are bytes with 256 steps to
        // the circle, so heading 128 is half a turn from the player's 0.
        WorldObject ahead = s.at(40, 10, 400, kind::kAircraft, bank::kGermanAircraft);
        ahead.heading = 128;
        s.objects({ahead});
    }

    void look(uint8_t direction) {
        p.outside_view = 0;
        p.look_direction = direction;
        p.look_angle = look::kAngle[direction];
        set_up_view(s.g);
    }
    // The trigonometry comes first because tests change roll and pitch after look(); composing
    // without it would use the attitude of an earlier call.
    void frame() {
        trig_of_player(s.g);
        compose_view(s.g);
    }
    uint8_t sky() const { return static_cast<uint8_t>(colours.sky_colour); }  // cyan on CGA
    uint8_t ground_at(int x, int y) const {
        if (!s.cga()) return static_cast<uint8_t>(colours.ground_colour);
        // On CGA the ground is a checkerboard: (16, 100) has an even sum and is 1, (17, 100) is 0.
        // EGA ground is one solid colour.
        return static_cast<uint8_t>(((x + y) & 1) == 0 ? 1
                                                       : 0);  // the dither 7: 1 0 1 0, shifted on odd rows
    }
    uint8_t white() const { return s.cga() ? 3 : 15; }
    std::vector<std::vector<uint8_t>> rows(int first, int last) const {
        std::vector<std::vector<uint8_t>> out;
        for (int y = first; y <= last; ++y) out.push_back(s.row(y));
        return out;
    }
};

TEST_P(Views, FrontSetUpWingRibsWindowsAndPanel) {
    for (uint8_t nation : {0, 1}) {
        SCOPED_TRACE(int(nation));
        s.g.shell.player_nation = nation;
        look(look::kFront);
        EXPECT_EQ(std::tie(v.view_left, v.view_right, v.view_top, v.view_bottom),
                  std::tuple(17, 303, 33, 119));
        const DrawState& d = s.g.gfx.draw;
        EXPECT_EQ(std::tie(d.clip_left, d.clip_right, d.clip_top, d.clip_bottom),
                  std::tuple(16, 303, 32, 119));
        // Ribs on the odd columns 17..303 over rows 0..33; wing between them.
        const uint8_t wing = s.cga() ? 0 : nation ? 4 : 6;
        const uint8_t rib = s.cga() ? 3 : 0;
        // Both ends of the range are odd, so the wing begins and ends with a rib; columns 16 and
        // 304 just outside must stay black.
        for (int x = 17; x <= 303; ++x) {
            for (int y : {0, 20, 33}) ASSERT_EQ(s.pixel(x, y), x % 2 == 1 ? rib : wing) << x << "," << y;
        }
        EXPECT_EQ(s.pixel(16, 10), 0);
        EXPECT_EQ(s.pixel(304, 10), 0);
        // Must be back at 0 after the set-up for either nation, also when the wing and panel have
        // come out in colour 4.
        EXPECT_EQ(s.g.gfx.brown_as_red, 0);
        // The panel: brown for a British pilot, none at all for a German one on EGA.
        const int brown = s.count_of(0, 120, 319, 199, 6);
        if (!s.cga()) {
            if (nation == nation::kBritish) {
                EXPECT_GT(brown, 1000);
            } else {
                EXPECT_EQ(brown, 0);
                EXPECT_GT(s.count_of(0, 120, 319, 199, 4), 1000);
            }
        }
    }
}

TEST_P(Views, OtherCockpitSetUpsSetTheirWindows) {
    struct Case {
        uint8_t direction;
        // The view window's left, right, top and bottom, then the clip window's in the same order.
        // In these three views the clip window is one pixel larger on each side, as 33..287 within
        // 32..288.
        std::array<int, 8> windows;
    };
    const Case cases[] = {
        {look::kRight, {33, 287, 1, 150, 32, 288, 0, 151}},
        {look::kBack, {32, 287, 1, 164, 31, 288, 0, 165}},
        {look::kLeft, {32, 287, 1, 150, 31, 288, 0, 151}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.direction));
        look(k.direction);
        const DrawState& d = s.g.gfx.draw;
        EXPECT_EQ((std::array<int, 8>{v.view_left, v.view_right, v.view_top, v.view_bottom, d.clip_left,
                                      d.clip_right, d.clip_top, d.clip_bottom}),
                  k.windows);
        EXPECT_EQ(s.count_of(0, 0, 319, 150, 0), 320 * 151) << "the upper part stays cleared";
        // Row 166 is the first below the lowest of the three clip windows, the back view's, which
        // ends at 165.
        EXPECT_LT(s.count_of(0, 166, 319, 199, 0), 320 * 34) << "the rim is drawn below the window";
    }
    // The left rim is the right one mirrored about column 160.
    look(look::kRight);
    const auto right = rows(151, 199);
    look(look::kLeft);
    const auto left = rows(151, 199);
    // Column x is compared with 320 - x, so 40 pairs with 280 and 160 with itself.
    for (size_t y = 0; y < right.size(); ++y)
        for (int x = 40; x <= 280; ++x) ASSERT_EQ(left[y][x], right[y][320 - x]) << x << "," << y + 151;
}

TEST_P(Views, FrontFrameHorizonMessageAndFlags) {
    look(look::kFront);
    // With both flags set the kill message wins: this picture is compared below with one where
    // only kill_scored is set. One forward frame clears both flags.
    c.hit_scored = 1;
    c.kill_scored = 1;
    frame();
    // The horizon row beside the struts: sky down to row 99, ground from row 100.
    for (int x : {17, 18, 19}) {
        EXPECT_EQ(s.pixel(x, 99), sky());
        EXPECT_EQ(s.pixel(x, 100), ground_at(x, 100));
    }
    const auto got_em = rows(112, 119);
    EXPECT_EQ(c.hit_scored, 0);
    EXPECT_EQ(c.kill_scored, 0);
    // The same frame with "GOT'EM" alone shows the same message row; "HIT!" alone does not.
    look(look::kFront);
    c.kill_scored = 1;
    frame();
    EXPECT_EQ(rows(112, 119), got_em);
    look(look::kFront);
    c.hit_scored = 1;
    frame();
    EXPECT_NE(rows(112, 119), got_em);
    look(look::kFront);
    frame();
    const auto no_message = rows(112, 119);
    EXPECT_NE(no_message, got_em);

    // "COLLISION!" stays up for six forward frames, counting down only in them.
    c.collision_timer = 6;
    c.player_hit = 1;
    look(look::kRight);
    frame();
    EXPECT_EQ(c.collision_timer, 6);
    EXPECT_EQ(c.player_hit, 1) << "a message raised while looking aside waits";
    look(look::kFront);
    // The message is still drawn in the frame that brings the timer to 0, which makes six frames
    // with it; the seventh, after the loop, matches the picture without a message.
    for (int n = 5; n >= 0; --n) {
        frame();
        EXPECT_EQ(c.collision_timer, n);
        EXPECT_NE(rows(112, 119), no_message);
    }
    EXPECT_EQ(c.player_hit, 0);
    look(look::kFront);
    frame();
    EXPECT_EQ(rows(112, 119), no_message);
}

TEST_P(Views, PropellerCyclesAndGunsFlashOnlyWithAmmunition) {
    look(look::kFront);
    std::vector<std::vector<std::vector<uint8_t>>> blades;
    for (int n = 0; n < 4; ++n) {
        // Each forward frame advances the counter after 1, 2, 3 and back to 1, so the first and
        // fourth pictures share a blade position and the counter ends at 2.
        EXPECT_EQ(v.propeller_frame, n % 3 + 1);
        look(look::kFront);
        frame();
        blades.push_back(rows(39, 110));
    }
    EXPECT_EQ(v.propeller_frame, 2);
    EXPECT_NE(blades[0], blades[1]);
    EXPECT_NE(blades[1], blades[2]);
    EXPECT_EQ(blades[0], blades[3]);
    look(look::kBack);
    frame();
    EXPECT_EQ(v.propeller_frame, 2) << "only forward frames turn it";

    const auto firing = [&](uint8_t fire, uint8_t ammo, uint16_t frame_count) {
        s.g.world.flight.ammo = ammo;
        s.g.platform.fire_pressed = fire;
        s.g.shell.frame_count = frame_count;
        // The propeller is pinned to one position so that the compared rows can differ only
        // through the guns. The flame's shape follows the parity of frame_count: 0 and 2 match, 1
        // differs.
        v.propeller_frame = 1;
        look(look::kFront);
        frame();
        return rows(89, 106);
    };
    const auto idle = firing(0, 200, 0);
    EXPECT_EQ(firing(1, 0, 0), idle) << "no flame with the ammunition spent";
    const auto even = firing(1, 200, 0);
    const auto odd = firing(1, 200, 1);
    EXPECT_NE(even, idle);
    EXPECT_NE(odd, idle);
    EXPECT_NE(even, odd);
    EXPECT_EQ(firing(1, 200, 2), even);
}

TEST_P(Views, SideAndBackViewAngles) {
    struct Case {
        uint8_t direction;
        int8_t roll, pitch;
        uint8_t view_roll, view_pitch;
    };
    // To the right, view roll is the flight pitch and view pitch the negated flight roll; to the
    // left the signs are swapped, and to the back both angles are negated. In the side views a
    // pitch beyond 40h either way is reflected, and the roll turns by half a circle less twice
    // itself: right with roll -100 and pitch 10 gives pitch 100, reflected to 128 - 100 = 28, and
    // roll 128 - 10 = 118.
    const Case cases[] = {
        {look::kRight, 0, 10, 10, 0},
        {look::kRight, -100, 10, 0x80 - 10, 28},   // beyond the vertical: 100 reflected to 28
        {look::kRight, -64, 10, 10, 0x40},         // straight up is the last pitch kept
        {look::kRight, -65, 10, 0x80 - 10, 0x3F},  // 41h is the first one reflected
        {look::kRight, 65, 10, 0x80 - 10, 0xC1},   // and BFh the last
        {look::kLeft, 0, 10, static_cast<uint8_t>(-10), 0},
        {look::kLeft, 100, 10, 0x80 + 10, 28},
        {look::kLeft, 65, 10, 0x80 + 10, 0x3F},
        {look::kLeft, -65, 10, 0x80 + 10, 0xC1},
        {look::kLeft, -64, 10, static_cast<uint8_t>(-10), 0xC0},
        {look::kLeft, 20, -5, 5, 20},
        {look::kBack, 20, -5, static_cast<uint8_t>(-20), 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.direction) << " " << int(k.roll) << " " << int(k.pitch));
        look(k.direction);
        s.g.world.flight.roll = k.roll;
        s.g.world.flight.pitch = k.pitch;
        frame();
        EXPECT_EQ(v.view_roll, k.view_roll);
        EXPECT_EQ(v.view_pitch, k.view_pitch);
        EXPECT_EQ(v.horizon_cos, cos8(k.view_roll));
        EXPECT_EQ(v.horizon_sin, sin8(k.view_roll));
    }
    // Looking back with the nose 5 up the view pitches 5 down: the horizon rises by floor(30 x 255 / 256)
    // to row 71, above the tail unit.
    look(look::kBack);
    s.g.world.flight.roll = 0;
    s.g.world.flight.pitch = -5;
    frame();
    // 30 x 255 / 256 is 29.88, floored to 29. Level ground starts at row 100, so here it starts at
    // 100 - 29 = 71 and row 70 is the last of the sky.
    EXPECT_EQ(s.pixel(101, 70), sky());
    EXPECT_EQ(s.pixel(101, 71), ground_at(101, 71));
    EXPECT_EQ(s.pixel(31, 50), 0) << "left of the window";
}

TEST_P(Views, OutsideViewRedrawsOnlyItsWindowAroundTheOwnAircraft) {
    // Black everywhere first, so that any drawing outside the window shows up in the checks just
    // beyond its edges.
    s.clear(0);
    s.objects({});
    p.outside_view = 0xFF;
    p.look_direction = look::kRight;
    c.hit_scored = 1;
    c.collision_timer = 3;
    // The own aircraft is what differs from the level horizon in the window.
    const auto own_aircraft_pixels = [&](uint8_t zoom) {
        p.chase_zoom = zoom;
        frame();
        int n = 0;
        for (int y = 32; y <= 168; ++y)
            for (int x = 16; x <= 304; ++x) n += s.pixel(x, y) != (y < 100 ? sky() : ground_at(x, y)) ? 1 : 0;
        return n;
    };
    const int near_view = own_aircraft_pixels(0);
    EXPECT_EQ(p.look_direction, look::kFront);
    EXPECT_EQ(p.look_angle, 0x50);
    EXPECT_EQ(std::tie(v.view_left, v.view_right, v.view_top, v.view_bottom), std::tuple(16, 304, 32, 168));
    EXPECT_EQ(s.pixel(16, 99), sky());
    EXPECT_EQ(s.pixel(16, 100), ground_at(16, 100));
    EXPECT_EQ(s.pixel(304, 99), sky());
    EXPECT_EQ(s.pixel(15, 99), 0);
    EXPECT_EQ(s.pixel(305, 99), 0);
    EXPECT_EQ(s.pixel(160, 31), 0);
    EXPECT_EQ(s.pixel(160, 169), 0);
    EXPECT_EQ(c.hit_scored, 1) << "flags wait for a forward cockpit frame";
    EXPECT_EQ(c.collision_timer, 3);
    // At zoom 2 the aircraft is drawn at half size (k 512 against 896 at zoom 0), with rows left out.
    const int far_view = own_aircraft_pixels(2);
    // 512 / 896 is 0.57 in each direction, about a third of the area; the bounds of a fifth and a
    // half leave room for the rows left out.
    EXPECT_GT(near_view, 500);
    EXPECT_GT(far_view, near_view / 5);
    EXPECT_LT(far_view, near_view / 2);
}

TEST_P(Views, KillTallyInGroupsOfFive) {
    s.clear(s.cga() ? 3 : 15);
    // Twelve is two full groups on the first row and two uprights on the next, six pixels lower.
    // Each group is ten columns on from the last, and a row holds two groups.
    c.pilot_kills = 12;
    draw_kill_tally(s.g);
    // Two full groups: four uprights each and a stroke from (x - 8, 173) to (x - 2, 177) across them.
    for (int x : {25, 27, 29, 31, 35, 37, 39, 41})
        for (int y = 173; y <= 177; ++y) ASSERT_EQ(s.pixel(x, y), 0) << x << "," << y;
    EXPECT_EQ(s.pixel(33, 173), s.cga() ? 3 : 15) << "the fifth mark is the stroke, not an upright";
    // These points lie between uprights, so only the slanting strokes can have blackened them.
    EXPECT_EQ(s.pixel(26, 174), 0);
    EXPECT_EQ(s.pixel(30, 176), 0);
    EXPECT_EQ(s.pixel(36, 174), 0);
    for (int x : {25, 27})
        for (int y = 179; y <= 183; ++y) ASSERT_EQ(s.pixel(x, y), 0) << x << "," << y;
    EXPECT_EQ(s.count_of(29, 179, 29, 183, 0), 0);
    EXPECT_EQ(s.count_of(0, 184, 319, 199, 0), 0);

    // 200 kills draw 40 marks: four full rows, nothing below them.
    s.clear(s.cga() ? 3 : 15);
    c.pilot_kills = 200;
    draw_kill_tally(s.g);
    // Rows of marks start at 173, 179, 185 and 191, ten kills to a row, so the fortieth mark ends
    // at row 195 and everything from 196 down stays blank.
    for (int y = 191; y <= 195; ++y) ASSERT_EQ(s.pixel(39, y), 0);
    EXPECT_EQ(s.pixel(40, 194), 0) << "the last stroke, from (35, 191) to (41, 195)";
    EXPECT_EQ(s.pixel(41, 195), 0);
    EXPECT_EQ(s.count_of(0, 196, 319, 199, 0), 0);
    EXPECT_EQ(s.count_of(44, 170, 319, 199, 0), 0);
    s.clear(s.cga() ? 3 : 15);
    c.pilot_kills = 0;
    draw_kill_tally(s.g);
    EXPECT_EQ(s.count_of(0, 0, 319, 199, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, Views, testing::Values(Adapter::kCga, Adapter::kEga), adapter_name);

}  // namespace
