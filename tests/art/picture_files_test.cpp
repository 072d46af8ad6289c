// The five picture files the build paints: their record format, the rows they cover from the start row
// the game draws them at, the places left for what the game draws on them, and the copies in game/.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PictureFile {
    const char* name;
    int start_row;
};
constexpr PictureFile kFiles[] = {
    {"TITLE.SCN", 0}, {"SIDE.SCN", 8}, {"GUNIF.SCN", 0}, {"BUNIF.SCN", 0}, {"CRASH.SCN", 0}};

// Every pixel of the screen as the file paints it (control byte's colours), -1 where it paints nothing.
struct Painted {
    std::array<std::array<int, 320>, 200> cell;
    int first_row = -1, last_row = -1;
    bool ended = false;
    std::string fault;
};

Painted paint(const std::vector<uint8_t>& bytes, int start_row) {
    Painted p;
    for (auto& row : p.cell) row.fill(-1);
    int row = start_row;
    for (size_t at = 0; at < bytes.size(); at += 5) {
        if (bytes[at] == 0xAA) {
            p.ended = true;
            if (at + 1 != bytes.size()) p.fault = "bytes after the end mark";
            break;
        }
        if (at + 5 > bytes.size()) return p.fault = "a record cut short", p;
        if (bytes[at] & 0x80) ++row;
        const int first = static_cast<int16_t>(bytes[at + 1] | bytes[at + 2] << 8);
        const int last = static_cast<int16_t>(bytes[at + 3] | bytes[at + 4] << 8);
        if (row > 199 || first < 0 || last > 319 || first > last) return p.fault = "a span off the screen", p;
        if (p.first_row < 0) p.first_row = row;
        p.last_row = row;
        for (int x = first; x <= last; ++x) p.cell[row][x] = bytes[at] & 0x7F;
    }
    return p;
}

TEST(PictureFiles, EachEndsWithItsMarkAndCoversEveryRowFromItsStart) {
    for (const PictureFile f : kFiles) {
        const std::vector<uint8_t> bytes = read_file(fs::path(AERO_BUILT_GAME_DIR) / f.name);
        ASSERT_FALSE(bytes.empty()) << f.name;
        const Painted p = paint(bytes, f.start_row);
        EXPECT_TRUE(p.ended) << f.name;
        EXPECT_EQ(p.fault, "") << f.name;
        EXPECT_EQ(p.first_row, f.start_row) << f.name;  // the first record draws on the start row itself
        EXPECT_EQ(p.last_row, 199) << f.name;
        for (int y = f.start_row; y <= 199; ++y) {
            int painted = 0;
            for (int x = 0; x < 320; ++x) painted += p.cell[y][x] >= 0;
            EXPECT_EQ(painted, 320) << f.name << " row " << y;
        }
    }
}

TEST(PictureFiles, SideChoiceKeepsTheTwoBoxesBlack) {
    const Painted p = paint(read_file(fs::path(AERO_BUILT_GAME_DIR) / "SIDE.SCN"), 8);
    for (const int left : {126, 246})
        for (int y = 124; y <= 136; ++y)
            for (int x = left; x <= left + 12; ++x) ASSERT_EQ(p.cell[y][x], 0) << x << "," << y;
}

TEST(PictureFiles, GameDirectoryHoldsTheBuildsCopies) {
    for (const PictureFile f : kFiles)
        EXPECT_EQ(read_file(fs::path(AERO_SOURCE_GAME_DIR) / f.name),
                  read_file(fs::path(AERO_BUILT_GAME_DIR) / f.name))
            << f.name << " in game/ is stale: run `ninja update_game_pictures`";
}

}  // namespace
