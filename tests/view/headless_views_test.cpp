// The real program flown headless: the first mission of a new pilot in level flight, one screenshot of
// each view, on both adapters. Checked where the views differ: the windows, the wing ribs and the
// horizon row, at the window edges where the cockpit pictures leave the world visible.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/png_decoder.h"
#include "support/program_run.h"

namespace fs = std::filesystem;
using program_run::read_file;

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kLightCyan = 0x55FFFF;  // the sky on both adapters
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kEgaGreen = 0x00AA00;
constexpr uint32_t kEgaBrown = 0xAA5500;

struct Adapter {
    const char* key;  // the answer to the display question
    bool cga;
};
void PrintTo(const Adapter& adapter, std::ostream* out) {
    *out << (adapter.cga ? "CGA" : "EGA");
}

class HeadlessViews : public testing::TestWithParam<Adapter> {
  protected:
    void SetUp() override {
        dir_ = program_run::fresh_test_dir("aerodrome_views");
        fs::copy(fs::path(AERO_SOURCE_DIR) / "game", dir_ / "game", fs::copy_options::recursive);
        // A new British pilot, the first mission, no input: wings level, nose level. One view a frame.
        std::ofstream(dir_ / "views.txt") << "type n " << GetParam().key << " Enter\n"
                                          << "text \"JONES\"\n"
                                          << "type Enter Down Down Enter Enter Enter\n"
                                          << "at 20 shot front.png\n"
                                          << "at 21 press d\nat 21 shot right.png\n"
                                          << "at 22 press x\nat 22 shot back.png\n"
                                          << "at 23 press a\nat 23 shot left.png\n"
                                          << "at 24 press F4\nat 24 shot outside.png\n"
                                          << "at 25 quit\n";
        std::string err;
        ASSERT_EQ(program_run::run_program_in(dir_, "--headless --dir game --script views.txt", err), 0)
            << err;
        for (const char* view : {"front", "right", "back", "left", "outside"}) {
            const std::string png = read_file(dir_ / (std::string(view) + ".png"));
            std::string error;
            shots_[view] = decode_png(std::vector<uint8_t>(png.begin(), png.end()), error);
            ASSERT_EQ(error, "") << view;
            ASSERT_EQ(shots_[view].width, 320) << view;
            ASSERT_EQ(shots_[view].height, 200) << view;
        }
    }
    void TearDown() override { fs::remove_all(dir_); }

    static uint32_t at(const RgbImage& image, int x, int y) {
        const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * 320 + static_cast<size_t>(x)) * 3];
        return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
    bool cga() const { return GetParam().cga; }
    // CGA paints the ground as a light cyan and black checkerboard.
    uint32_t ground(int x, int y) const {
        if (!cga()) return kEgaGreen;
        return ((x + y) & 1) == 0 ? kLightCyan : kBlack;
    }

    // Column x of a view: black down to the window's top, sky to row 99, ground from row 100 to the
    // window's bottom (or to `last_checked`, above a cockpit picture), and black below the window.
    void expect_horizon_column(const char* view, int x, int top, int bottom, int last_checked,
                               bool black_below) {
        const RgbImage& image = shots_.at(view);
        SCOPED_TRACE(testing::Message() << view << " column " << x);
        for (int y = 0; y < top; ++y) ASSERT_EQ(at(image, x, y), kBlack) << y;
        for (int y = top; y <= 99; ++y) ASSERT_EQ(at(image, x, y), kLightCyan) << y;
        for (int y = 100; y <= last_checked; ++y) ASSERT_EQ(at(image, x, y), ground(x, y)) << y;
        if (!black_below) return;
        for (int y = bottom + 1; y < 200; ++y) ASSERT_EQ(at(image, x, y), kBlack) << y;
    }
    void expect_black_column(const char* view, int x) {
        for (int y = 0; y < 200; ++y)
            ASSERT_EQ(at(shots_.at(view), x, y), kBlack) << view << " " << x << "," << y;
    }

    fs::path dir_;
    std::map<std::string, RgbImage> shots_;
};

TEST_P(HeadlessViews, FrontViewWingRibsWindowAndHorizon) {
    const RgbImage& front = shots_.at("front");
    const uint32_t wing = cga() ? kBlack : kEgaBrown;
    const uint32_t rib = cga() ? kWhite : kBlack;
    for (int y : {0, 16, 27}) {  // above the struts, which start at row 28
        for (int x = 17; x <= 303; ++x) ASSERT_EQ(at(front, x, y), x % 2 == 1 ? rib : wing) << x << "," << y;
        EXPECT_EQ(at(front, 16, y), kBlack);
        EXPECT_EQ(at(front, 304, y), kBlack);
    }
    // Row 33 is the window's first: the horizon has painted over the wing's last row.
    for (int x = 17; x <= 19; ++x) {
        for (int y = 33; y <= 99; ++y) ASSERT_EQ(at(front, x, y), kLightCyan) << x << "," << y;
        for (int y = 100; y <= 119; ++y) ASSERT_EQ(at(front, x, y), ground(x, y)) << x << "," << y;
    }
    for (int y = 33; y <= 119; ++y) {
        ASSERT_EQ(at(front, 16, y), kBlack) << y;
        ASSERT_EQ(at(front, 304, y), kBlack) << y;
    }
}

TEST_P(HeadlessViews, SideBackAndOutsideWindowsAndHorizon) {
    // Right: window 33..287 by 1..150, the side wing above and below the horizon at its edges.
    expect_black_column("right", 32);
    expect_black_column("right", 288);
    for (int x : {33, 287}) {
        const RgbImage& right = shots_.at("right");
        for (int y = 40; y <= 99; ++y) ASSERT_EQ(at(right, x, y), kLightCyan) << x << "," << y;
        for (int y = 100; y <= 120; ++y) ASSERT_EQ(at(right, x, y), ground(x, y)) << x << "," << y;
        EXPECT_EQ(at(right, x, 0), kBlack);
    }
    // Left: window 32..287; its first column lies outside the mirrored wing and rim.
    expect_black_column("left", 31);
    expect_black_column("left", 288);
    expect_horizon_column("left", 32, 1, 150, 150, true);
    // Back: window 32..287 by 1..164.
    expect_black_column("back", 31);
    expect_black_column("back", 288);
    expect_horizon_column("back", 32, 1, 164, 164, true);
    // Outside: window 16..304 by 32..168, and the black of the F4 clear around it.
    expect_black_column("outside", 15);
    expect_black_column("outside", 305);
    for (int x : {16, 17, 303, 304}) expect_horizon_column("outside", x, 32, 168, 168, true);
    const RgbImage& outside = shots_.at("outside");
    for (int x = 0; x < 320; ++x) {
        ASSERT_EQ(at(outside, x, 31), kBlack) << x;
        ASSERT_EQ(at(outside, x, 169), kBlack) << x;
    }
}

std::string adapter_of(const testing::TestParamInfo<Adapter>& shot) {
    return shot.param.cga ? "Cga" : "Ega";
}
INSTANTIATE_TEST_SUITE_P(BothAdapters, HeadlessViews,
                         testing::Values(Adapter{"1", true}, Adapter{"2", false}), adapter_of);

}  // namespace
