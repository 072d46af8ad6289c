// The real program run headless on each adapter: the two questions, the title, the main menu with the
// marker moved down twice, then Esc and Y. The screenshots must show the menu where it belongs.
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

// A screenshot as colour numbers of the adapter in use (CGA 0..3 of palette 1 bright, EGA 0..15).
struct Shot {
    int width = 0, height = 0;
    std::vector<int> colour;  // -1 for an RGB value that is no colour of the adapter
    int at(int x, int y) const { return colour[static_cast<size_t>(y * width + x)]; }
};

Shot read_shot(const fs::path& file, bool cga) {
    const std::string bytes = read_file(file);
    std::string error;
    const RgbImage image = decode_png(std::vector<uint8_t>(bytes.begin(), bytes.end()), error);
    EXPECT_EQ(error, "") << file;
    const std::map<uint32_t, int> cga_colours = {{0x000000, 0}, {0x55FFFF, 1}, {0xFF55FF, 2}, {0xFFFFFF, 3}};
    const uint32_t ega_rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    std::map<uint32_t, int> ega_colours;
    for (int i = 0; i < 16; ++i) ega_colours[ega_rgb[i]] = i;
    const auto& colours = cga ? cga_colours : ega_colours;
    Shot shot{image.width, image.height, {}};
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
        const uint32_t rgb =
            uint32_t{image.rgb[i]} << 16 | uint32_t{image.rgb[i + 1]} << 8 | image.rgb[i + 2];
        const auto found = colours.find(rgb);
        shot.colour.push_back(found == colours.end() ? -1 : found->second);
    }
    return shot;
}

bool ink_in_cell(const Shot& s, int x, int y, int ink) {
    for (int row = y; row < y + 8; ++row)
        for (int col = x; col < x + 8; ++col)
            if (s.at(col, row) == ink) return true;
    return false;
}

class HeadlessMenuRun : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = program_run::fresh_test_dir("aero_menu_run"); }
    void TearDown() override { fs::remove_all(dir_); }

    // One run in a game directory of its own with one pilot, "JONES"; the screenshots land in `out`.
    int run(const std::string& adapter, const fs::path& out) {
        const fs::path game = out / "game";
        fs::create_directories(game);
        const std::string title = {'\xBA', 10, 0, 100, 0, '\xAA'};  // one span on row 1: CGA 3, EGA 10
        std::ofstream(game / "TITLE.SCN", std::ios::binary) << title;
        std::string pilot(32, '\0');
        pilot.replace(0, 5, "JONES");
        std::ofstream(game / "PILOTS.LST", std::ios::binary) << pilot;
        std::ofstream(game / "SCORES.LST", std::ios::binary) << std::string(256, '\0');
        std::ofstream(out / "script.txt") << "type n " << adapter << "\n"
                                          << "type Down Down\n"
                                          << "shot " << (out / "menu.png").string() << "\n"
                                          << "type Esc\n"
                                          << "shot " << (out / "exit.png").string() << "\n"
                                          << "type y\n";
        std::string err;
        return program_run::run_program_in(out, "--headless --dir game --script script.txt --dump end.json",
                                           err);
    }

    fs::path dir_;
};

TEST_F(HeadlessMenuRun, EachAdapterShowsTheMenuInPlaceAndLeavesByEscAndY) {
    for (const char* adapter : {"1", "2", "3"}) {
        SCOPED_TRACE(std::string("adapter ") + adapter);
        const fs::path out = dir_ / adapter;
        ASSERT_EQ(run(adapter, out), 0) << read_file(out / "stderr.txt");
        const std::string dump = read_file(out / "end.json");
        EXPECT_NE(dump.find("\"marker_y\":84"), std::string::npos);

        const bool cga = adapter[0] != '2';
        const int T = cga ? 3 : 15, P = 1;  // text_colour, panel_colour
        const Shot menu = read_shot(out / "menu.png", cga);
        ASSERT_EQ(menu.width, 320);
        ASSERT_EQ(menu.height, 200);
        EXPECT_EQ(menu.at(0, 0), T);  // the text colour all around the windows
        EXPECT_EQ(menu.at(319, 199), T);
        // The menu window (64, 20)-(256, 136): panel, border 4 in, black inside 8 in, shadow 8 right, 4 down.
        EXPECT_EQ(menu.at(63, 60), T);
        EXPECT_EQ(menu.at(64, 60), P);
        EXPECT_EQ(menu.at(68, 60), T);
        EXPECT_EQ(menu.at(69, 60), P);
        EXPECT_EQ(menu.at(72, 60), 0);
        EXPECT_EQ(menu.at(256, 60), P);
        EXPECT_EQ(menu.at(264, 60), 0);
        EXPECT_EQ(menu.at(265, 60), T);
        EXPECT_EQ(menu.at(100, 19), T);
        EXPECT_EQ(menu.at(100, 24), T);
        EXPECT_EQ(menu.at(100, 140), 0);
        EXPECT_EQ(menu.at(100, 141), T);
        EXPECT_EQ(menu.at(71, 140), T);
        // The pilot window (48, 164)-(272, 192).
        EXPECT_EQ(menu.at(48, 164), P);
        EXPECT_EQ(menu.at(52, 170), T);
        EXPECT_EQ(menu.at(280, 196), 0);
        EXPECT_EQ(menu.at(281, 196), T);

        EXPECT_TRUE(ink_in_cell(menu, 120, 32, T));  // "MAIN MENU"
        EXPECT_FALSE(ink_in_cell(menu, 112, 32, T));
        for (int text_y = 48; text_y <= 112; text_y += 16) {
            EXPECT_TRUE(ink_in_cell(menu, 80, text_y, T)) << text_y;  // the item's text
            EXPECT_FALSE(ink_in_cell(menu, 72, text_y, T)) << text_y;
            // Its frame, x 230..245 by rows text_y - 2 .. text_y + 10; the tick only in the third.
            for (int y = text_y - 2; y <= text_y + 10; ++y) {
                EXPECT_EQ(menu.at(230, y), T) << y;
                EXPECT_EQ(menu.at(245, y), T) << y;
            }
            for (int x = 230; x <= 245; ++x) {
                EXPECT_EQ(menu.at(x, text_y - 2), T) << x;
                EXPECT_EQ(menu.at(x, text_y + 10), T) << x;
            }
            int ink = 0, left = 999, right = -1, top = 999, bottom = -1;
            for (int y = text_y - 1; y <= text_y + 9; ++y) {
                for (int x = 231; x <= 244; ++x) {
                    if (menu.at(x, y) == 0) continue;
                    ++ink;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            }
            if (text_y == 80) {  // marker_y 84: the tick's 13 columns 232..244 and its rows down to 88
                EXPECT_GT(ink, 0);
                EXPECT_EQ(left, 232);
                EXPECT_EQ(right, 244);
                EXPECT_EQ(bottom, 88);
            } else {
                EXPECT_EQ(ink, 0) << text_y;
            }
        }
        EXPECT_TRUE(ink_in_cell(menu, 64, 176, T));   // "PILOT:"
        EXPECT_TRUE(ink_in_cell(menu, 120, 176, T));  // "JONES"
        EXPECT_TRUE(ink_in_cell(menu, 152, 176, T));
        EXPECT_FALSE(ink_in_cell(menu, 160, 176, T));

        // The exit question over the menu: a black box (20, 40)-(292, 80) framed in the text colour.
        const Shot exit = read_shot(out / "exit.png", cga);
        EXPECT_EQ(exit.at(20, 60), T);
        EXPECT_EQ(exit.at(292, 60), T);
        EXPECT_EQ(exit.at(150, 40), T);
        EXPECT_EQ(exit.at(150, 80), T);
        EXPECT_EQ(exit.at(21, 60), 0);
        EXPECT_EQ(exit.at(291, 41), 0);
        EXPECT_EQ(exit.at(19, 60), T);  // the menu's background beside it
        EXPECT_TRUE(ink_in_cell(exit, 24, 56, T));
        EXPECT_FALSE(ink_in_cell(exit, 24, 48, T));
        EXPECT_EQ(exit.at(240, 90), menu.at(240, 90));  // the menu below the box is left as it was
    }
    // B & W MONITOR gives the CGA screens byte for byte.
    for (const char* shot : {"menu.png", "exit.png"}) {
        const std::string cga = read_file(dir_ / "1" / shot);
        EXPECT_FALSE(cga.empty()) << shot;
        EXPECT_EQ(cga, read_file(dir_ / "3" / shot)) << shot;
        EXPECT_NE(cga, read_file(dir_ / "2" / shot)) << shot;
    }
}

}  // namespace
