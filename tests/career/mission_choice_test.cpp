// The OPTIONS screen and the mission list, driven by scripted keys.
#include <gtest/gtest.h>

#include "career/mission_screen.h"
#include "career/options_screen.h"
#include "career_fixture.h"
#include "gfx/display.h"
#include "platform/keyboard.h"
#include "support/back_buffer.h"

namespace {

constexpr uint8_t kUp = 0x48, kDown = 0x50, kLeft = 0x4B, kRight = 0x4D;

struct MissionChoiceTest : CareerFixture {
    MissionChoiceTest() { init_display(g, 2); }

    void press(uint8_t scan, int times = 1) {
        for (int i = 0; i < times; ++i) host.type_extended(scan);
    }
    void enter() { host.type(0x0D, 0x1C); }
    void esc() { host.type(0x1B, 0x01); }

    uint8_t back_pixel(int x, int y) const { return ::back_pixel(g, x, y); }
};

TEST_F(MissionChoiceTest, SlidersStopAtTheirEnds) {
    MissionState& m = g.career.mission;
    press(kLeft);       // difficulty already 0
    press(kRight, 22);  // one more than it takes to reach 160
    press(kDown);
    press(kLeft);  // cloud cover already 0
    press(kRight, 12);
    enter();
    EXPECT_NE(options_screen(g), kEscKey);
    EXPECT_EQ(m.difficulty, 160);
    EXPECT_EQ(m.cloud_cover, 160);
    EXPECT_EQ(m.clouds_on, 1);
    EXPECT_EQ(m.cloud_count, 20);
}

TEST_F(MissionChoiceTest, ConfirmingSetsTheClouds) {
    struct Case {
        int cloud_steps;
        uint8_t clouds_on;
        uint16_t cloud_count;
    };
    // None keeps the count of before (here 12) and turns the clouds off.
    for (const Case c : {Case{1, 1, 2}, Case{10, 1, 20}, Case{0, 0, 12}}) {
        SCOPED_TRACE(c.cloud_steps);
        MissionState& m = g.career.mission;
        m = MissionState{};
        m.clouds_on = 1;
        m.cloud_count = 12;
        press(kDown);
        press(kRight, c.cloud_steps);
        enter();
        EXPECT_NE(options_screen(g), kEscKey);
        EXPECT_EQ(m.clouds_on, c.clouds_on);
        EXPECT_EQ(m.cloud_count, c.cloud_count);
    }
}

TEST_F(MissionChoiceTest, EscKeepsTheSlidersButNotTheClouds) {
    MissionState& m = g.career.mission;
    press(kRight, 3);
    press(kDown);
    press(kRight, 2);
    esc();
    EXPECT_EQ(options_screen(g), kEscKey);
    EXPECT_EQ(m.difficulty, 24);
    EXPECT_EQ(m.cloud_cover, 32);
    EXPECT_EQ(m.clouds_on, 0);
    EXPECT_EQ(m.cloud_count, 7);
    // The next visit draws the bars where they were left: as many pixels as the value.
    esc();
    options_screen(g);
    const uint8_t highlight = static_cast<uint8_t>(g.gfx.display.highlight_colour);
    const uint8_t text = static_cast<uint8_t>(g.gfx.display.text_colour);
    EXPECT_EQ(back_pixel(80, 70), text);  // the frame's left side
    EXPECT_EQ(back_pixel(81, 70), highlight);
    EXPECT_EQ(back_pixel(103, 70), highlight);  // the black part starts at 80 + value
    EXPECT_EQ(back_pixel(104, 70), 0);
    EXPECT_EQ(back_pixel(111, 118), highlight);
    EXPECT_EQ(back_pixel(112, 118), 0);
    EXPECT_EQ(back_pixel(240, 118), text);
}

TEST_F(MissionChoiceTest, TheRowPicksTheSidesMission) {
    struct Case {
        uint8_t nation;
        int downs, ups;
        uint8_t mission;
        uint16_t max_airspeed, throttle_speed_cap;
    };
    const Case cases[] = {
        {0, 2, 0, 2, 250, 160},  // British row 3: Balloon Busting
        {1, 2, 0, 7, 176, 130},  // German row 3: Green Wingman
        {0, 0, 1, 0, 250, 160},  // up on the first row stays there
        {1, 6, 0, 9, 176, 130},  // down on the fifth row stays there
        {0, 5, 1, 3, 250, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "nation " << int(c.nation) << " downs " << c.downs << " ups " << c.ups);
        g.shell.player_nation = c.nation;
        g.shell.mission_result = 2;
        press(kDown, c.downs);
        press(kUp, c.ups);
        enter();
        EXPECT_NE(mission_screen(g), kEscKey);
        EXPECT_EQ(g.career.mission.mission_number, c.mission);
        EXPECT_EQ(g.world.flight.max_airspeed, c.max_airspeed);
        EXPECT_EQ(g.world.flight.throttle_speed_cap, c.throttle_speed_cap);
        EXPECT_EQ(g.shell.mission_result, 0);
        EXPECT_EQ(g.world.object_table[0].side_skill & 1, c.nation);  // the mission was placed
    }
}

TEST_F(MissionChoiceTest, EscOnTheMissionListPlacesNothing) {
    g.career.mission.mission_number = 4;
    const uint8_t random_index = g.math.random_index;
    press(kDown);
    esc();
    EXPECT_EQ(mission_screen(g), kEscKey);
    EXPECT_EQ(g.career.mission.mission_number, 4);
    EXPECT_EQ(g.math.random_index, random_index);
    EXPECT_EQ(g.world.object_table[0].life, 0);
}

}  // namespace
