// The window's pixels on SDL's dummy video driver: whatever was drawn before, they are the picture enlarged
// afresh into the window.
#include "host/sdl/sdl_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/common/picture_rect.h"
#include "host/common/sharp_scaler.h"

namespace {

// Holds SDL's video subsystem for the length of a test and gives it back only if it was really
// started.
struct DummyVideo {
    DummyVideo() {
        // SDL reads the variable when video starts, so it has to be set before the call below.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~DummyVideo() {
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool started = false;
};

// Makes a picture whose neighbouring pixels differ, so a shifted or badly scaled part shows up.
// The shift by 8 clears the top byte of the product, which leaves the alpha at 0xFF.
ScreenImage picture(int width, int height, uint32_t seed) {
    ScreenImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = 0xFF000000 | ((static_cast<uint32_t>(i) + seed) * 2654435761u >> 8);
    return image;
}

// Fills the box with one colour; it is not clipped, so it must lie inside the image.
void change(ScreenImage& image, const PictureRect& box, uint32_t colour) {
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x)
            image.pixels[static_cast<size_t>(y * image.width + x)] = colour;
    }
}

// The window as a fresh drawing of `image` would make it: black around the enlarged picture.
RgbImage expected_window(const ScreenImage& image, int width, int height) {
    const PictureRect rect = picture_rect(image.width, image.height, width, height, false);
    std::vector<uint32_t> scaled(static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h));
    SharpScaler scaler;
    scaler.set_size(image.width, image.height, rect.w, rect.h, true);
    // The last argument is the row stride in pixels; here the rows are packed, so it equals the
    // width.
    scaler.scale(image.pixels.data(), scaled.data(), static_cast<size_t>(rect.w));
    RgbImage out(width, height);
    for (int y = 0; y < rect.h; ++y) {
        for (int x = 0; x < rect.w; ++x)
            out.set(rect.x + x, rect.y + y, scaled[static_cast<size_t>(y * rect.w + x)] & 0xFFFFFF);
    }
    return out;
}

}  // namespace

TEST(SdlScreen, OnlyTheChangesAreDrawnAndTheWindowIsTheWholeNewPictureAfterEach) {
    // Declared before the screen, so it is destroyed after it and video outlasts the window.
    DummyVideo video;
    ASSERT_TRUE(video.started) << SDL_GetError();
    SdlScreen screen;
    std::string error;
    ASSERT_TRUE(screen.open(false, {}, error)) << error;
    SDL_SetWindowSize(screen.window(), 1000, 700);  // letterboxed, with smoothed seams
    screen.window_changed();
    int width = 0, height = 0;
    // The size is read back, so the expected picture fits the window as it really is and not as it
    // was asked for.
    SDL_GetWindowSize(screen.window(), &width, &height);

    ScreenImage image = picture(320, 200, 1);
    struct Step {
        PictureRect box;
        bool sent;  // two drawings may come before one sending
    };
    // The boxes run from the whole picture to single pixels in opposite corners, where rounding at
    // the edges would show. An unsent step is followed by a sent one elsewhere: the change at 0,0
    // must survive the drawing of the one at 319,199.
    const Step steps[] = {{{0, 0, 320, 200}, true}, {{58, 39, 205, 71}, true}, {{0, 0, 1, 1}, false},
                          {{319, 199, 1, 1}, true}, {{100, 0, 3, 200}, false}, {{10, 150, 300, 2}, true}};
    uint32_t colour = 0xFF102030;
    for (const Step& step : steps) {
        // Each step adds to the colour, so the box really changes; the first one becomes
        // 0xFF214263.
        change(image, step.box, colour += 0x00112233);
        if (screen.prepare(image) && step.sent) screen.send();
        RgbImage shown;
        // Captured after unsent steps too, so the capture has to show what was prepared and not
        // only what was sent.
        ASSERT_TRUE(screen.capture(shown));
        const RgbImage expected = expected_window(image, width, height);
        ASSERT_EQ(shown.width, expected.width);
        EXPECT_TRUE(shown.rgb == expected.rgb) << step.box.x << "," << step.box.y;
    }
    EXPECT_FALSE(screen.prepare(image));  // nothing changed: nothing to draw or send

    const ScreenImage text = picture(640, 200, 7);  // another mode: all of it again
    // Going from 320 to 640 pixels across changes the scaling, so nothing of the earlier drawing
    // can be kept.
    screen.show(text);
    RgbImage shown;
    ASSERT_TRUE(screen.capture(shown));
    EXPECT_TRUE(shown.rgb == expected_window(text, width, height).rgb);
}
