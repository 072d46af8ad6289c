#include "career/high_score_screen.h"

#include "data/image_areas.h"
#include "platform/keyboard.h"
#include "screen_fixture.h"

namespace {

struct HighScoreScreen : ScreenFixture, ::testing::WithParamInterface<uint8_t> {
    void SetUp() override { init_display(g, GetParam()); }
};

TEST_P(HighScoreScreen, SixRanksWithBadgesScoresAndKills) {
    auto& ranks = g.career.score_table.ranks;
    ranks[0] = pilot("ALBERT", nation::kBritish, 7, 153);
    ranks[1] = pilot("BRUNO", nation::kGerman, 255, 12345);
    ranks[2] = pilot("", nation::kGerman, 1, 5);  // an empty name: ranked, but its row stays blank
    ranks[3] = pilot("", nation::kBritish);
    ranks[3].name.fill('Z');  // a damaged name with no zero
    ranks[3].nation = 3;      // bit 0 alone picks the badge
    type_for_prompt(0x1B, 0x01);
    EXPECT_EQ(high_score_screen(g), kEscKey);

    EXPECT_TRUE(shows_text(120, 16, "HIGH SCORES"));
    EXPECT_TRUE(shows_text(56, 32, "PILOT      NATION SCORE KILLS"));
    EXPECT_TRUE(shows_text(32, 48, "ALBERT"));
    EXPECT_TRUE(shows_text(200, 48, "0153  007"));
    EXPECT_TRUE(shows_text(32, 64, "BRUNO"));
    EXPECT_TRUE(shows_text(200, 64, "2345  255"));
    EXPECT_TRUE(shows_text(200, 96, "0000  000"));
    if (GetParam() == 2) {
        EXPECT_TRUE(shows_picture(data_area_pictures.roundel_badge, 176, 50));
        EXPECT_TRUE(shows_picture(data_area_pictures.cross_badge, 176, 66));
        EXPECT_TRUE(shows_picture(data_area_pictures.cross_badge, 176, 98));
    }
    for (int x = 28; x <= 292; ++x)
        for (int y = 80; y < 88; ++y) ASSERT_EQ(pixel(x, y), 0) << x << "," << y;  // the empty name's row
    EXPECT_TRUE(blank_cell(32, 112));                                              // ranks 5 and 6 are empty
    EXPECT_TRUE(blank_cell(200, 128));
    EXPECT_TRUE(shows_text(32, 96, std::string(17, 'Z')));  // the badge and the figures cover the rest
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, HighScoreScreen, ::testing::Values(1, 2),
                         [](const auto& param_info) { return param_info.param == 1 ? "CGA" : "EGA"; });

}  // namespace
