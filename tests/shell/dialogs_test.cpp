/*
 * Draws the game's windows, question boxes and prompts on a plain background and checks single
 * pixels against the expected layout. Each test runs once per adapter, with colours taken from the
 * adapter in use. Two views of the output are used: pixel and has_ink look at the current screen,
 * while host.frames keeps what was presented, which is needed once a dialog has moved on. Keys
 * must be queued before a dialog is called, since the call returns only after it has its answer.
 */
#include "career/dialogs.h"

#include "gfx/display.h"
#include "gfx/text.h"
#include "pc/keyboard.h"
#include "shell_fixture.h"

namespace {

struct DialogsTest : ShellFixture, ::testing::WithParamInterface<uint8_t> {
    uint8_t background = 0;
    void SetUp() override {
        init_display(g, GetParam());
        // The background has to differ from black, the panel colour and the text colour, or the
        // edges of a window could not be told from what lies under it. CGA has just four colours,
        // which leaves 2.
        background = g.gfx.display.display_mode <= 6 ? 2 : 6;
        // clear_screen fills with the pen colour, so the pen is set first.
        g.gfx.draw.pen_colour = background;
        clear_screen(g);
    }
    // draw_window takes its corners from the shared draw state, and both corners belong to the
    // window. It leaves the pen at 0, so a caller must set the colour again before drawing more.
    void window(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
        g.gfx.draw.box_x1 = x1;
        g.gfx.draw.box_y1 = y1;
        g.gfx.draw.box_x2 = x2;
        g.gfx.draw.box_y2 = y2;
        draw_window(g);
    }
    // One matching pixel is enough. The right and bottom limits are exclusive, so w = 8 and h = 8
    // cover exactly one character cell.
    bool has_ink(int x0, int y0, int w, int h, uint8_t colour) const {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (pixel(x, y) == colour) return true;
        return false;
    }
};

TEST_P(DialogsTest, WindowHasPanelBorderBlackInsideAndShadow) {
    window(40, 76, 280, 104);
    EXPECT_EQ(g.gfx.draw.pen_colour, 0);
    const uint8_t P = panel_colour(), T = text_colour(), B = background;
    // Across row 90: panel band, border, panel band, black inside, and the shadow 8 to the right.
    struct Run {
        int first, last;
        uint8_t colour;
    };
    // Bounds are inclusive and the runs join without gaps, so a band that is one pixel too wide
    // fails. From the left edge at 40, the border is at 40 + 4 = 44 and the black starts at 40 + 8
    // = 48; the right side mirrors this from 280.
    for (const Run r :
         {Run{30, 39, B}, Run{40, 43, P}, Run{44, 44, T}, Run{45, 47, P}, Run{48, 272, 0}, Run{273, 275, P},
          Run{276, 276, T}, Run{277, 280, P}, Run{281, 288, 0}, Run{289, 300, B}}) {
        for (int x = r.first; x <= r.last; ++x) ASSERT_EQ(pixel(x, 90), r.colour) << "x " << x;
    }
    // Down column 100: the same bands, and 4 rows of shadow below.
    for (const Run r :
         {Run{70, 75, B}, Run{76, 79, P}, Run{80, 80, T}, Run{81, 83, P}, Run{84, 96, 0}, Run{97, 99, P},
          Run{100, 100, T}, Run{101, 104, P}, Run{105, 108, 0}, Run{109, 115, B}}) {
        for (int y = r.first; y <= r.last; ++y) ASSERT_EQ(pixel(100, y), r.colour) << "y " << y;
    }
    EXPECT_EQ(pixel(47, 106), B);  // the shadow starts 8 to the right
    EXPECT_EQ(pixel(48, 106), 0);
    // The shadow is the box (48, 80)-(288, 108): its three corners outside the window, and their outsides.
    struct Corner {
        int x, y;
        uint8_t colour;
    };
    for (const Corner k :
         {Corner{288, 80, 0}, Corner{288, 79, B}, Corner{289, 80, B}, Corner{48, 108, 0}, Corner{47, 108, B},
          Corner{48, 109, B}, Corner{288, 108, 0}, Corner{289, 108, B}, Corner{288, 109, B}}) {
        EXPECT_EQ(pixel(k.x, k.y), k.colour) << k.x << "," << k.y;
    }
}

TEST_P(DialogsTest, ShadowPastTheClipWindowIsCutAt304) {
    window(200, 20, 300, 60);
    // Uncut, the shadow would reach 300 + 8 = 308.
    EXPECT_EQ(pixel(304, 40), 0);
    EXPECT_EQ(pixel(305, 40), background);
    // Row 62 is below the window, so this checks that the lower strip of the shadow is cut as
    // well.
    EXPECT_EQ(pixel(308, 62), background);
}

TEST_P(DialogsTest, QuestionBoxIsPresentedAndTakesOnlyYOrN) {
    struct Case {
        const char* keys;
        bool yes;
    };
    for (const Case c : {Case{"y", true}, Case{"n", false}, Case{"Y", true}, Case{"N", false},
                         Case{"x1 \x1b\r"
                              "n",
                              false},
                         Case{"q?y", true}}) {
        SCOPED_TRACE(c.keys);
        // Emptied for each case so the count below shows one presentation per question, however
        // many wrong keys come first.
        host.frames.clear();
        host.type_extended(scan::kDown);  // an extended key is no answer either
        host.type_text(c.keys);
        EXPECT_EQ(ask_yes_no(g, exit_question), c.yes);
        // The answer is the last key queued, so an empty queue means that the wrong keys were read
        // and skipped.
        EXPECT_TRUE(host.pending_keys.empty());
        ASSERT_EQ(host.frames.size(), 1u);
    }
    const Frame& shown = host.frames.back();
    const uint8_t T = text_colour();
    EXPECT_EQ(frame_pixel(shown, 20, 40), T);  // frame corners
    EXPECT_EQ(frame_pixel(shown, 292, 80), T);
    EXPECT_EQ(frame_pixel(shown, 20, 60), T);
    EXPECT_EQ(frame_pixel(shown, 21, 41), 0);  // black inside
    EXPECT_EQ(frame_pixel(shown, 19, 60), background);
    EXPECT_EQ(frame_pixel(shown, 293, 60), background);
    EXPECT_TRUE(has_ink(24, 56, 8, 8, T));     // "E" at (24, 56)
    // The width is 33 characters of 8 pixels, 24 to 287.
    EXPECT_FALSE(has_ink(24, 48, 264, 8, T));  // nothing above the text line
    EXPECT_TRUE(has_ink(280, 56, 8, 8, T));    // ")" the 33rd character ends at 287
    EXPECT_FALSE(has_ink(288, 56, 4, 8, T));
}

TEST_P(DialogsTest, QuitQuestionBoxIsFramedAtItsOwnCorners) {
    host.type_text("n");
    EXPECT_FALSE(ask_yes_no(g, quit_mission_question));
    EXPECT_EQ(pixel(8, 60), text_colour());  // vertical sides unclipped at 8 and 312
    EXPECT_EQ(pixel(312, 60), text_colour());
    EXPECT_EQ(pixel(10, 40), background);  // horizontal sides and fill only within 16..304
    EXPECT_EQ(pixel(16, 40), text_colour());
    EXPECT_EQ(pixel(17, 48), 0);
    EXPECT_TRUE(has_ink(16, 56, 8, 8, text_colour()));
}

TEST_P(DialogsTest, ContinuePromptDropsEarlierKeysAndReturnsTheDismissingKey) {
    for (const uint8_t key : {uint8_t{0x1B}, uint8_t{'k'}}) {
        SCOPED_TRACE(int{key});
        pc.keyboard.push({'A', 0x1E});  // typed before the prompt showed
        host.type(key, 0x01);
        // If the prompt did not empty the buffer first, A would come back here. Esc gets no
        // special treatment and is returned like k.
        EXPECT_EQ(press_any_key(g), key);
    }
    const Frame& shown = host.frames.back();
    EXPECT_EQ(frame_pixel(shown, 48, 152), text_colour());  // window (44, 148)-(276, 180) border
    EXPECT_EQ(frame_pixel(shown, 44, 148), panel_colour());
    EXPECT_TRUE(has_ink(56, 160, 8, 8, text_colour()));  // "P" at (56, 160)
}

TEST_P(DialogsTest, InsertDiskPromptShowsBothWindowsThenLeavesABlackScreen) {
    host.type('k', 0x25);
    prompt_insert_disk(g);
    // The first frame holds both windows together, and the second follows the key.
    ASSERT_EQ(host.frames.size(), 2u);
    const Frame& prompt = host.frames[0];
    EXPECT_EQ(frame_pixel(prompt, 44, 80), text_colour());   // window (40, 76)-(280, 104)
    EXPECT_EQ(frame_pixel(prompt, 48, 152), text_colour());  // and the continue window below
    // Searched in the saved frame because has_ink looks at the current screen, which is black by
    // now.
    bool text = false;
    for (int x = 96; x < 104; ++x)
        for (int y = 88; y < 96; ++y) text = text || frame_pixel(prompt, x, y) == text_colour();
    EXPECT_TRUE(text);  // "P" of "PUT DISK IN DRIVE" at (96, 88)
    // A frame has one entry per pixel, so this compares all 64000 of them.
    EXPECT_EQ(host.frames[1], Frame(320 * 200, 0));
}

INSTANTIATE_TEST_SUITE_P(Adapters, DialogsTest, ::testing::Values(uint8_t{1}, uint8_t{2}),
                         [](const auto& param_info) { return param_info.param == 1 ? "Cga" : "Ega"; });

}  // namespace
