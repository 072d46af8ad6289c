/*
 * Loads small hand-made CRASH.SCN files through load_picture on both adapters and checks the
 * result code, the back buffer and the drawing state left behind. Each test has a scratch folder
 * that serves as the PC's file directory, so a test that writes no file meets a missing one.
 * Drawing starts from row 10 on a buffer cleared to 0, so a pixel that is not 0 came from the
 * load.
 */
#include "gfx/picture_file.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "screen_fixture.h"

namespace {

namespace fs = std::filesystem;

// Five bytes: the control byte, then both columns as 16-bit words, low byte first. A first column
// of -10 is 0xFFF6 and is stored as F6 FF.
std::vector<uint8_t> record(uint8_t control, int16_t first, int16_t last) {
    const auto f = static_cast<uint16_t>(first), l = static_cast<uint16_t>(last);
    return {control, static_cast<uint8_t>(f), static_cast<uint8_t>(f >> 8), static_cast<uint8_t>(l),
            static_cast<uint8_t>(l >> 8)};
}

class PictureFiles : public testing::TestWithParam<Adapter> {
  protected:
    void SetUp() override {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterised tests hold a slash, as in "Name/0", which would split the folder
        // name in two.
        std::replace(name.begin(), name.end(), '/', '_');
        directory_ =
            fs::path(testing::TempDir()) / ("gfx_pictures_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(directory_);
        fs::create_directories(directory_);
        screen_.pc.files.directory = directory_;
        // Clearing leaves the clip window at 16..304, so the 0 and 319 expected later can only
        // come from load_picture.
        screen_.clear(0);
        screen_.g.gfx.picture_name = picture_file::kCrash;
        screen_.g.gfx.draw.cursor_y = 10;
    }
    void TearDown() override { fs::remove_all(directory_); }

    void write_crash(const std::vector<std::vector<uint8_t>>& records) {
        std::ofstream out(directory_ / "CRASH.SCN", std::ios::binary);
        for (const auto& r : records)
            out.write(reinterpret_cast<const char*>(r.data()), static_cast<long>(r.size()));
    }

    Screen screen_{GetParam()};
    fs::path directory_;
};

TEST_P(PictureFiles, SpansFollowTheRowBitAndAreCutAtTheScreenSides) {
    Screen& s = screen_;
    // First record without the row bit: the start row itself. CGA colour in bits 6-4, EGA in bits 3-0.
    write_crash({record(0x2C, 40, 41), record(0x80 | 0x1A, -10, 400), record(0x30, 100, 100), {0xAA}});
    EXPECT_EQ(load_picture(s.g), 0);
    // 0x2C gives CGA 2 or EGA 12, 0x1A gives 1 or 10, and 0x30 gives 3 or 0. The third record has
    // no row bit, so it overwrites column 100 of row 11.
    const uint8_t first = s.cga() ? 2 : 12, second = s.cga() ? 1 : 10, third = s.cga() ? 3 : 0;
    EXPECT_EQ(s.row(10), Screen::expected_row(0, 40, 41, first));
    std::vector<uint8_t> row11(320, second);
    row11[100] = third;
    EXPECT_EQ(s.row(11), row11);
    EXPECT_EQ(s.g.gfx.draw.cursor_y, 11);
    EXPECT_EQ(s.g.gfx.draw.clip_left, 0);
    EXPECT_EQ(s.g.gfx.draw.clip_right, 319);
    EXPECT_EQ(s.g.gfx.draw.clip_bottom, 199);
    if (!s.cga()) s.expect_controller_at_rest();
}

TEST_P(PictureFiles, AnEndMarkAloneLoadsAndDrawsNothing) {
    write_crash({{0xAA}});
    EXPECT_EQ(load_picture(screen_.g), 0);
    EXPECT_TRUE(screen_.marked(0).empty());
    EXPECT_EQ(screen_.g.gfx.draw.clip_left, 0);
}

TEST_P(PictureFiles, AFirstRecordWithTheRowBitStartsOneRowDown) {
    // The second record begins with the end mark, so its other four bytes are not drawn, although
    // 0xAA has the row bit set too.
    write_crash({record(0xBF, 0, 3), record(0xAA, 0, 0)});
    EXPECT_EQ(load_picture(screen_.g), 0);
    EXPECT_EQ(screen_.marked(0).front(), std::make_pair(0, 11));
}

TEST_P(PictureFiles, AMissingFileFailsWithoutDrawing) {
    EXPECT_EQ(load_picture(screen_.g), 1);
    EXPECT_TRUE(screen_.marked(0).empty());
    screen_.g.gfx.picture_name = 77;  // names no picture file
    EXPECT_EQ(load_picture(screen_.g), 1);
}

TEST_P(PictureFiles, AFileEndingBeforeItsEndMarkFailsAndFreesItsHandle) {
    const std::vector<std::vector<uint8_t>> cut_in_a_record = {record(0xBF, 0, 9), {0xBF, 0, 0}};
    const std::vector<std::vector<uint8_t>> cut_after_a_record = {record(0xBF, 0, 9)};
    for (const auto& file : {cut_in_a_record, cut_after_a_record}) {
        write_crash(file);
        // More tries than DOS has handles: every failed load must give its handle back.
        for (int attempt = 0; attempt < 30; ++attempt) {
            // Loading moves the cursor down, so it is put back to keep every try on row 11.
            screen_.g.gfx.draw.cursor_y = 10;
            ASSERT_EQ(load_picture(screen_.g), 1) << attempt;
        }
        // Spans read before the cut stay drawn, even though the load reports failure.
        EXPECT_EQ(screen_.row(11), Screen::expected_row(0, 0, 9, screen_.cga() ? 3 : 15));
    }
    write_crash({{0xAA}});
    EXPECT_EQ(load_picture(screen_.g), 0);
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, PictureFiles, testing::Values(Adapter::kCga, Adapter::kEga),
                         adapter_name);

}  // namespace
