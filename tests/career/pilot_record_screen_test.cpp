/*
 * Shows the pilot record screen for one made-up record, on CGA and on EGA, and reads the pixels
 * back. run puts the record in roster slot 0, scripts the key that answers the prompt, calls
 * pilot_record_screen and then brings back the first presented frame, because the prompt is drawn
 * over the record afterwards. The tests compare that frame with known text, with a plain clear or
 * with a run without medals.
 */
#include "career/pilot_record_screen.h"

#include <vector>

#include "career/medals.h"
#include "data/image_areas.h"
#include "platform/keyboard.h"
#include "screen_fixture.h"

namespace {

// The record screen on the display of the parameter (1 CGA, 2 EGA), read back as first presented.
struct PilotRecordScreen : ScreenFixture, ::testing::WithParamInterface<uint8_t> {
    void SetUp() override {
        init_display(g, GetParam());
        // These one-byte files leave the uniform as plain cloth, which cleared() can predict pixel
        // by pixel.
        write_file("BUNIF.SCN", {0xAA});
        write_file("GUNIF.SCN", {0xAA});
        keep_presented_frames();
    }
    uint8_t run(const PilotRecord& record, uint8_t player_nation, uint8_t key = 'x') {
        g.career.roster[0] = record;
        g.career.pilot_count = 1;
        g.shell.player_nation = player_nation;
        // Frames of an earlier run must go, or frame 1 below would be the old record.
        presented.clear();
        type_for_prompt(key, 0);
        const uint8_t result = pilot_record_screen(g);
        restore_frame(1);
        return result;
    }
    std::vector<uint8_t> above_the_name_line() const {
        std::vector<uint8_t> s;
        for (int y = 0; y < 190; ++y)
            for (int x = 0; x < 320; ++x) s.push_back(pixel(x, y));
        return s;
    }
    // What clear_screen with `colour` leaves at (x, y) on this display (CGA dithers included).
    uint8_t cleared(uint16_t colour, int x, int y) const {
        // A second game is cleared for the answer, so the frame under test in g stays as it is.
        FakeHost other_host;
        Pc other_pc{other_host};
        Game other{other_pc};
        init_display(other, GetParam());
        other.gfx.draw.pen_colour = colour;
        clear_screen(other);
        return back_pixel(other, x, y);
    }
    bool cga() const { return GetParam() == 1; }
};

TEST_P(PilotRecordScreen, NameAndRecordLineUnderTheBareUniform) {
    EXPECT_EQ(run(pilot("ALBERT", 1, 7, 153, 0), 0, 0x1B), kEscKey);
    ASSERT_EQ(presented.size(), 2u);  // the record, then the prompt over it
    EXPECT_GE(seconds_shown(1), 2u) << "held three seconds before the prompt";
    EXPECT_TRUE(shows_text(8, 192, "ALBERT"));
    EXPECT_TRUE(shows_text(144, 192, "KILLS:007  SCORE:0153 "));
    EXPECT_EQ(pixel(0, 190), 0);
    EXPECT_EQ(pixel(319, 199), 0);
    // The British cloth (7 on CGA, 6 on EGA) everywhere above the line: no medal is pinned on.
    const uint16_t cloth = cga() ? 7 : 6;
    // Steps of 7 and 3 are odd, so the samples fall on even and odd rows and columns and meet both
    // halves of a two-pixel dither.
    for (int y = 0; y < 190; y += 7)
        for (int x = 0; x < 320; x += 3) ASSERT_EQ(pixel(x, y), cleared(cloth, x, y)) << x << "," << y;
    // The nation flown picks the uniform, whatever the record says.
    run(pilot("ALBERT", 0, 7, 153, 0x1C), 1);  // bits 2 to 4 mean nothing to a German
    const uint16_t german_cloth = cga() ? 4 : 8;
    for (int y = 0; y < 190; y += 7)
        for (int x = 0; x < 320; x += 3) ASSERT_EQ(pixel(x, y), cleared(german_cloth, x, y)) << x << "," << y;
}

TEST_P(PilotRecordScreen, EachMedalHeldIsPinnedAtItsPlace) {
    for (const uint8_t nation : {nation::kBritish, nation::kGerman}) {
        run(pilot("ALBERT", nation), nation);
        // The bare uniform is the baseline: each medal is then worn alone, and a pixel that
        // differs from the baseline belongs to that medal.
        const std::vector<uint8_t> bare = above_the_name_line();
        for (const Medal& m : medals) {
            if (m.nation != nation) continue;
            SCOPED_TRACE(m.name);
            run(pilot("ALBERT", nation, 0, 0, static_cast<uint8_t>(1u << m.bit)), nation);
            const std::vector<uint8_t> pinned = above_the_name_line();
            const uint16_t position = data_area_pictures.medals[m.picture];
            const auto box = picture_box(position, m.place_x, m.place_y);
            int changed = 0;
            for (int y = 0; y < 190; ++y)
                for (int x = 0; x < 320; ++x) {
                    const size_t at = static_cast<size_t>(y * 320 + x);
                    if (pinned[at] == bare[at]) continue;
                    ++changed;
                    // The box holds left, top, right and bottom, with the edges included.
                    ASSERT_TRUE(x >= box[0] && x <= box[2] && y >= box[1] && y <= box[3]) << x << "," << y;
                }
            // A medal that was not drawn would pass the box check, having changed nothing.
            EXPECT_GT(changed, 0);
            if (!cga()) {
                EXPECT_TRUE(shows_picture(position, m.place_x, m.place_y));
            }
        }
    }
}

TEST_P(PilotRecordScreen, ADamagedNameAndAHugeScoreStayInTheirPlaces) {
    PilotRecord damaged = pilot("", 0, 255, 12345, 0);
    damaged.name.fill('N');
    run(damaged, 0);
    // The score keeps its last four digits, 12345 giving 2345. The name has no zero to end it and
    // shows 17 letters: from x 8 to the record line at 144 there are 136 pixels, 8 for each
    // letter.
    EXPECT_TRUE(shows_text(144, 192, "KILLS:255  SCORE:2345 "));
    EXPECT_TRUE(shows_text(8, 192, std::string(17, 'N')));  // the record line covers the rest
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, PilotRecordScreen, ::testing::Values(1, 2),
                         [](const auto& param_info) { return param_info.param == 1 ? "CGA" : "EGA"; });

}  // namespace
