#include "pc/dos_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class DosFilesTest : public ::testing::Test {
  protected:
    fs::path dir;
    DosFiles files;

    void SetUp() override {
        dir =
            fs::temp_directory_path() /
            ("aero_pc_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        files.directory = dir;
    }
    void TearDown() override {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec))
            fs::permissions(e.path(), fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    void put(const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string contents(const char* name) {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void expect_error(const DosResult& r, uint16_t code) {
        EXPECT_TRUE(r.carry);
        EXPECT_EQ(r.ax, code);
    }
};

TEST_F(DosFilesTest, CreateWriteSeekReadRoundTripFromHandleFive) {
    const DosResult created = files.create("PILOTS.LST", 0);
    ASSERT_FALSE(created.carry);
    EXPECT_EQ(created.ax, 5);
    const DosResult written = files.write(created.ax, "ABCDEFGH", 8);
    EXPECT_FALSE(written.carry);
    EXPECT_EQ(written.ax, 8);
    const DosResult moved = files.seek(created.ax, 0, 2);
    EXPECT_EQ(moved.ax, 2);
    char buffer[8] = {};
    const DosResult read = files.read(created.ax, buffer, 3);
    EXPECT_EQ(read.ax, 3);
    EXPECT_EQ(std::string(buffer, 3), "CDE");
    EXPECT_FALSE(files.close(created.ax).carry);
    EXPECT_EQ(contents("PILOTS.LST"), "ABCDEFGH");
}

TEST_F(DosFilesTest, CreateTruncatesAndAWriteOfNothingCutsAtThePosition) {
    put("SCORES.LST", "0123456789");
    const uint16_t h = files.create("SCORES.LST", 0).ax;
    files.close(h);
    EXPECT_EQ(contents("SCORES.LST"), "");

    put("SCORES.LST", "0123456789");
    const uint16_t w = files.open("SCORES.LST", 2).ax;
    files.seek(w, 0, 4);
    EXPECT_FALSE(files.write(w, "", 0).carry);
    files.close(w);
    EXPECT_EQ(contents("SCORES.LST"), "0123");
}

TEST_F(DosFilesTest, MissingFilesBadNamesAndBadHandles) {
    expect_error(files.open("TITLE.SCN", 0), dos_error::kFileNotFound);
    for (const char* name : {"../PILOTS.LST", "SUB/TITLE.SCN", "SUB\\TITLE.SCN", "C:TITLE.SCN", "..", ""}) {
        SCOPED_TRACE(name);
        expect_error(files.open(name, 0), dos_error::kPathNotFound);
        expect_error(files.create(name, 0), dos_error::kPathNotFound);
    }
    char byte;
    for (uint16_t handle : {0, 4, 5, 19, 20, 999}) {
        expect_error(files.read(handle, &byte, 1), dos_error::kInvalidHandle);
        expect_error(files.write(handle, &byte, 1), dos_error::kInvalidHandle);
        expect_error(files.seek(handle, 0, 0), dos_error::kInvalidHandle);
        expect_error(files.close(handle), dos_error::kInvalidHandle);
    }
    put("A.SCN", "x");
    const uint16_t h = files.open("A.SCN", 0).ax;
    files.close(h);
    expect_error(files.close(h), dos_error::kInvalidHandle);
    expect_error(files.open("A.SCN", 3), dos_error::kInvalidAccessCode);

    files.directory = dir / "gone";
    expect_error(files.create("A.SCN", 0), dos_error::kPathNotFound);
}

TEST_F(DosFilesTest, ReadOnlyFilesRefuseWritingAndHandlesKeepTheirAccess) {
    put("PILOTS.LST", "abc");
    fs::permissions(dir / "PILOTS.LST",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    expect_error(files.open("PILOTS.LST", 1), dos_error::kAccessDenied);
    expect_error(files.open("PILOTS.LST", 2), dos_error::kAccessDenied);
    expect_error(files.create("PILOTS.LST", 0), dos_error::kAccessDenied);
    EXPECT_EQ(contents("PILOTS.LST"), "abc");

    const uint16_t reader = files.open("PILOTS.LST", 0).ax;
    expect_error(files.write(reader, "x", 1), dos_error::kAccessDenied);
    put("OUT.LST", "");
    const uint16_t writer = files.open("OUT.LST", 1).ax;
    char byte;
    expect_error(files.read(writer, &byte, 1), dos_error::kAccessDenied);
}

TEST_F(DosFilesTest, ShortReadIsNoErrorAndNamesMatchWithoutCase) {
    put("pilots.lst", std::string(40, 'p'));
    const DosResult opened = files.open("PILOTS.LST", 0);
    ASSERT_FALSE(opened.carry);
    std::vector<char> buffer(256);
    const DosResult first = files.read(opened.ax, buffer.data(), 256);
    EXPECT_FALSE(first.carry);
    EXPECT_EQ(first.ax, 40);
    const DosResult at_end = files.read(opened.ax, buffer.data(), 256);
    EXPECT_FALSE(at_end.carry);
    EXPECT_EQ(at_end.ax, 0);
}

TEST_F(DosFilesTest, FullDiskWritesWhatFitsWithoutCarry) {
    files.disk_free_bytes = 100;
    const uint16_t h = files.create("SCORES.LST", 0).ax;
    std::string block(256, 's');
    const DosResult partial = files.write(h, block.data(), 256);
    EXPECT_FALSE(partial.carry);
    EXPECT_EQ(partial.ax, 100);
    const DosResult none = files.write(h, block.data(), 1);
    EXPECT_FALSE(none.carry);
    EXPECT_EQ(none.ax, 0);
    files.seek(h, 0, 0);
    EXPECT_EQ(files.write(h, block.data(), 50).ax, 50);  // overwriting takes no more room
    files.close(h);
    EXPECT_EQ(contents("SCORES.LST").size(), 100u);
}

TEST_F(DosFilesTest, SeekGivesTheNewPositionInTwoWords) {
    put("BIG.SCN", "12345");
    const uint16_t h = files.open("BIG.SCN", 0).ax;
    const DosResult far = files.seek(h, 0, 0x12345);
    EXPECT_FALSE(far.carry);
    EXPECT_EQ(far.ax, 0x2345);
    EXPECT_EQ(far.dx, 1);
    const DosResult back = files.seek(h, 1, -0x12344);
    EXPECT_EQ(back.ax, 1);
    EXPECT_EQ(back.dx, 0);
    const DosResult end = files.seek(h, 2, -1);
    EXPECT_EQ(end.ax, 4);
    expect_error(files.seek(h, 3, 0), dos_error::kInvalidFunction);
}

TEST_F(DosFilesTest, FifteenHandlesAtMost) {
    put("A.SCN", "a");
    for (int i = 0; i < 15; ++i) EXPECT_EQ(files.open("A.SCN", 0).ax, 5 + i);
    expect_error(files.open("A.SCN", 0), dos_error::kTooManyOpenFiles);
    files.close(9);
    EXPECT_EQ(files.open("A.SCN", 0).ax, 9);
}

TEST_F(DosFilesTest, ReplacePutsTheTemporaryOverTheRealFile) {
    put("PILOTS.LST", "old");
    put("PILOTS.TMP", "new");
    EXPECT_FALSE(files.replace("PILOTS.TMP", "PILOTS.LST").carry);
    EXPECT_EQ(contents("PILOTS.LST"), "new");
    EXPECT_FALSE(fs::exists(dir / "PILOTS.TMP"));
    expect_error(files.replace("PILOTS.TMP", "PILOTS.LST"), dos_error::kFileNotFound);
    expect_error(files.replace("PILOTS.LST", "../PILOTS.LST"), dos_error::kPathNotFound);
}

}  // namespace
