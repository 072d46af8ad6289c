/*
 * Runs the DOS-style file calls of DosFiles against real files in a temporary folder, and checks
 * both the returned registers and what is left on the disk. Carry marks a failure, with the error
 * code in ax; otherwise ax holds the handle, the byte count or the low word of the position.
 * Trouble reports arrive through a callback and are collected as texts. File size limits, full
 * disks and a change of user are set up in a child process, so that they do not outlast their
 * test.
 */
#include "pc/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/real_faults.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a folder named after itself, so tests running side by side do not touch each
// other's files.
class DosFilesTest : public ::testing::Test {
  protected:
    fs::path dir;
    DosFiles files;
    std::vector<std::string> troubles;  // the reports' texts, "" for a trouble that is over

    void SetUp() override {
        files.on_trouble = [this](const FileTrouble* t) {
            // A null report says that an earlier trouble is over. It is kept as an empty text, so
            // its place in the order can be checked.
            troubles.push_back(t ? file_trouble_text(*t) : "");
        };
        dir =
            fs::temp_directory_path() /
            ("aero_pc_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed may have left its folder behind, and old files would change what a
        // test sees.
        fs::remove_all(dir);
        fs::create_directories(dir);
        files.directory = dir;
    }
    void TearDown() override {
        std::error_code ec;
        // Tests take permissions away from files, and these are given back before the folder is
        // removed. Errors go to ec, so an entry that refuses the change does not stop the cleanup.
        for (const auto& e : fs::directory_iterator(dir, ec))
            fs::permissions(e.path(), fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    void put(const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string contents(const char* name) {
        std::ifstream in(dir / name, std::ios::binary);
        // A missing file also reads as an empty string, so an expected "" does not prove that the
        // file exists.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::string text_of(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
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
    // Handles 0 to 4 are the standard devices under DOS, so the first file gets 5.
    EXPECT_EQ(created.ax, 5);
    const DosResult written = files.write(created.ax, "ABCDEFGH", 8);
    EXPECT_FALSE(written.carry);
    EXPECT_EQ(written.ax, 8);
    // Origin 0 counts from the start, 1 from the current position and 2 from the end.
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
    // Under DOS a write of zero bytes sets the file's length to the current position, here 4,
    // which leaves "0123".
    EXPECT_FALSE(files.write(w, "", 0).carry);
    files.close(w);
    EXPECT_EQ(contents("SCORES.LST"), "0123");
}

TEST_F(DosFilesTest, MissingFilesBadNamesAndBadHandles) {
    expect_error(files.open("TITLE.SCN", 0), dos_error::kFileNotFound);
    // Names must be bare file names: a folder, a drive, a parent step or an empty name fails with
    // the same code for open and create.
    for (const char* name : {"../PILOTS.LST", "SUB/TITLE.SCN", "SUB\\TITLE.SCN", "C:TITLE.SCN", "..", ""}) {
        SCOPED_TRACE(name);
        expect_error(files.open(name, 0), dos_error::kPathNotFound);
        expect_error(files.create(name, 0), dos_error::kPathNotFound);
    }
    char byte;
    // 0 and 4 lie below the first file handle, 5 and 19 are the ends of the valid range but not
    // open, and 20 and 999 lie above it.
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
    // Access is 0 for reading, 1 for writing and 2 for both; 3 has no meaning.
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
    // Creating over an existing file would empty it, so a read-only file has to be refused before
    // anything is cut. The next check shows that the bytes are intact.
    expect_error(files.create("PILOTS.LST", 0), dos_error::kAccessDenied);
    EXPECT_EQ(contents("PILOTS.LST"), "abc");

    const uint16_t reader = files.open("PILOTS.LST", 0).ax;
    expect_error(files.write(reader, "x", 1), dos_error::kAccessDenied);
    put("OUT.LST", "");
    // The access chosen at opening decides: the permissions of OUT.LST would allow reading, yet a
    // handle opened for writing refuses it.
    const uint16_t writer = files.open("OUT.LST", 1).ax;
    char byte;
    expect_error(files.read(writer, &byte, 1), dos_error::kAccessDenied);
}

TEST_F(DosFilesTest, ShortReadIsNoErrorAndNamesMatchWithoutCase) {
    put("pilots.lst", std::string(40, 'p'));
    const DosResult opened = files.open("PILOTS.LST", 0);
    ASSERT_FALSE(opened.carry);
    std::vector<char> buffer(256);
    // Only 40 of the 256 bytes exist, so ax says 40 with carry clear. The end of the file then
    // shows as a read of 0 bytes, also without an error.
    const DosResult first = files.read(opened.ax, buffer.data(), 256);
    EXPECT_FALSE(first.carry);
    EXPECT_EQ(first.ax, 40);
    const DosResult at_end = files.read(opened.ax, buffer.data(), 256);
    EXPECT_FALSE(at_end.carry);
    EXPECT_EQ(at_end.ax, 0);
}

// A write the disk cannot take comes back short, as DOS reports a full disk, and the reason is kept for
// the report of the save.
TEST_F(DosFilesTest, AWriteBeyondTheFileSizeLimitComesBackShortAndSaysWhy) {
    // The limit belongs to the process and would reach later tests, so the body runs in a child.
    EXPECT_CHILD_PASSED(real_faults::in_child([&] {
        real_faults::limit_file_size(100);
        const uint16_t h = files.create("SCORES.TMP", 0).ax;
        std::string block(256, 's');
        // The first 100 bytes fit and ax reports them. Carry stays clear, so a caller has to
        // compare ax with the count it asked for.
        const DosResult partial = files.write(h, block.data(), 256);
        EXPECT_FALSE(partial.carry);
        EXPECT_EQ(partial.ax, 100);
        const DosResult none = files.write(h, block.data(), 1);
        EXPECT_FALSE(none.carry);
        EXPECT_EQ(none.ax, 0);
        files.seek(h, 0, 0);
        EXPECT_EQ(files.write(h, block.data(), 50).ax, 50);  // overwriting takes no more room
        EXPECT_FALSE(files.commit(h).carry);
        EXPECT_FALSE(files.close(h).carry);
        EXPECT_EQ(contents("SCORES.TMP").size(), 100u);
        // Removes the temporary file and reports under the real file's name. The reason comes from
        // the earlier short write; the later good write, commit and close have not erased it.
        files.abandon_replacement("SCORES.TMP", "SCORES.LST");
        EXPECT_FALSE(fs::exists(dir / "SCORES.TMP"));
        ASSERT_EQ(troubles.size(), 1u);
        EXPECT_EQ(troubles[0], "SCORES.LST cannot be saved: disk full (the file size limit is reached) (in " +
                                   dir.string() + "); SCORES.LST is left as it was");
    }));
}

TEST_F(DosFilesTest, AFullFileSystemRefusesTheWriteAndTheSaveSaysSo) {
    EXPECT_CHILD_PASSED(real_faults::in_child([&] {
        real_faults::mount_small_tmpfs(dir, 8192);
        real_faults::fill_disk(dir, "FILLER");
        // The name can still be created on the full disk, as an empty file needs no room for data.
        // The write is what finds no space.
        const DosResult created = files.create("PILOTS.TMP", 0);
        ASSERT_FALSE(created.carry);
        const DosResult written = files.write(created.ax, std::string(64, 'p').data(), 64);
        EXPECT_FALSE(written.carry);
        EXPECT_EQ(written.ax, 0);
        files.close(created.ax);
        files.abandon_replacement("PILOTS.TMP", "PILOTS.LST");
        EXPECT_FALSE(fs::exists(dir / "PILOTS.TMP"));
        ASSERT_EQ(troubles.size(), 1u);
        EXPECT_NE(troubles[0].find("PILOTS.LST cannot be saved: disk full (in " + dir.string() + ")"),
                  std::string::npos)
            << troubles[0];
    }));
}

// A handle for reading reads ahead of the game; its position stays where the game's reads left it.
TEST_F(DosFilesTest, ReadsInSmallPiecesKeepTheirPlace) {
    std::string bytes;
    for (int i = 0; i < 10000; ++i) bytes += static_cast<char>('a' + i % 26);
    put("TITLE.SCN", bytes);
    const uint16_t h = files.open("TITLE.SCN", 0).ax;
    std::string got;
    char piece[5];
    for (DosResult r; (r = files.read(h, piece, 5)).ax > 0;) got.append(piece, r.ax);
    EXPECT_EQ(got, bytes);
    files.seek(h, 0, 7);
    EXPECT_EQ(files.read(h, piece, 5).ax, 5);
    EXPECT_EQ(std::string(piece, 5), bytes.substr(7, 5));
    // A seek by 0 from the current position asks where the game is: 7 + 5 = 12, however much was
    // read ahead.
    EXPECT_EQ(files.seek(h, 1, 0).ax, 12);
    EXPECT_EQ(files.seek(h, 1, 4090).ax, 4102);
    EXPECT_EQ(files.read(h, piece, 1).ax, 1);
    EXPECT_EQ(piece[0], bytes[4102]);
}

TEST_F(DosFilesTest, SeekGivesTheNewPositionInTwoWords) {
    put("BIG.SCN", "12345");
    const uint16_t h = files.open("BIG.SCN", 0).ax;
    // Seeking past the end of the five bytes is allowed. The position 0x12345 comes back split,
    // 0x2345 in ax and 1 in dx.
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
    // The table holds handles 5 to 19. A closed one can be given out again, and 9 is now the only
    // free one.
    files.close(9);
    EXPECT_EQ(files.open("A.SCN", 0).ax, 9);
}

TEST_F(DosFilesTest, ReplacePutsTheTemporaryOverTheRealFile) {
    put("PILOTS.LST", "old");
    put("PILOTS.TMP", "new");
    EXPECT_FALSE(files.replace("PILOTS.TMP", "PILOTS.LST").carry);
    EXPECT_EQ(contents("PILOTS.LST"), "new");
    EXPECT_FALSE(fs::exists(dir / "PILOTS.TMP"));
    // The temporary was moved, not copied, so a second replace finds nothing to move.
    expect_error(files.replace("PILOTS.TMP", "PILOTS.LST"), dos_error::kFileNotFound);
    expect_error(files.replace("PILOTS.LST", "../PILOTS.LST"), dos_error::kPathNotFound);
}

// Nothing but a regular file is ever opened: a FIFO (which would wait for a writer for ever), a device or a
// folder of the name fails at once as a missing file does, and is left as it is.
TEST_F(DosFilesTest, AFifoADeviceOrAFolderOfTheNameFailsAtOnceAsAMissingFile) {
    ASSERT_EQ(::mkfifo((dir / "PILOTS.LST").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir / "TITLE.SCN");
    fs::create_directory(dir / "SCORES.LST");
    put("PILOTS.TMP", "new");
    ::alarm(10);  // a wait on the FIFO ends the test program here instead of hanging it
    for (const char* name : {"PILOTS.LST", "TITLE.SCN", "SCORES.LST"}) {
        SCOPED_TRACE(name);
        expect_error(files.open(name, 0), dos_error::kFileNotFound);
        expect_error(files.open(name, 2), dos_error::kFileNotFound);
        // A create reports denied access rather than a missing file, since the name is taken by
        // something it will not write to.
        expect_error(files.create(name, 0), dos_error::kAccessDenied);
        EXPECT_TRUE(files.replace("PILOTS.TMP", name).carry);
    }
    ::alarm(0);
    ASSERT_FALSE(troubles.empty());
    EXPECT_EQ(troubles[0],
              "PILOTS.LST cannot be read: not a regular file (" + (dir / "PILOTS.LST").string() + ")");
    EXPECT_EQ(fs::status(dir / "PILOTS.LST").type(), fs::file_type::fifo);
    // The three refused replaces must leave the temporary file in place with its bytes.
    EXPECT_EQ(contents("PILOTS.TMP"), "new");
}

TEST_F(DosFilesTest, UnreadableAndUnwritableFilesSayPermissionDenied) {
    put("PILOTS.LST", "abc");
    fs::permissions(dir / "PILOTS.LST", fs::perms::none);
    EXPECT_CHILD_PASSED(real_faults::in_child([&] {
        real_faults::become_plain_user();  // root would read and write anything
        expect_error(files.open("PILOTS.LST", 0), dos_error::kAccessDenied);
        expect_error(files.create("PILOTS.TMP", 0), dos_error::kAccessDenied);  // the folder is not ours
        files.abandon_replacement("PILOTS.TMP", "SCORES.LST");
        // The failed create reports nothing by itself. Its reason is kept until
        // abandon_replacement names the list that could not be saved.
        ASSERT_EQ(troubles.size(), 2u);
        EXPECT_EQ(troubles[0],
                  "PILOTS.LST cannot be read: permission denied (" + (dir / "PILOTS.LST").string() + ")");
        EXPECT_EQ(troubles[1], "SCORES.LST cannot be saved: permission denied (in " + dir.string() +
                                   "); SCORES.LST is left as it was");
    }));
}

// The player's folder comes first; the picture files (and only they) are read from the shared folders,
// in order, when it has none of its own; nothing is ever written anywhere but the player's folder.
TEST_F(DosFilesTest, PicturesComeFromTheFirstFolderThatHasThemAndListsOnlyFromTheOwnFolder) {
    const fs::path own = dir / "own", data = dir / "data", source = dir / "source";
    for (const fs::path& f : {own, data, source}) fs::create_directories(f);
    files.directory = own;
    files.shared_folders = {data, source};
    files.shared_names = {"TITLE.SCN"};
    const auto read_all = [&](const char* name) {
        const DosResult opened = files.open(name, 0);
        if (opened.carry) return std::string("(fails)");
        char buffer[16] = {};
        const DosResult got = files.read(opened.ax, buffer, sizeof buffer);
        files.close(opened.ax);
        return std::string(buffer, got.ax);
    };
    EXPECT_EQ(read_all("TITLE.SCN"), "(fails)");
    EXPECT_EQ(read_all("TITLE.SCN"), "(fails)");  // reported once
    ASSERT_EQ(troubles.size(), 1u);
    EXPECT_EQ(troubles[0], "TITLE.SCN cannot be read: missing (looked in " + own.string() + ", " +
                               data.string() + ", " + source.string() + ")");

    // Found in the last folder, and under a name that differs in case.
    std::ofstream(source / "title.scn") << "source";
    EXPECT_EQ(read_all("TITLE.SCN"), "source");
    EXPECT_EQ(troubles.back(), "") << "the trouble is over";
    std::ofstream(data / "TITLE.SCN") << "data";
    EXPECT_EQ(read_all("TITLE.SCN"), "data");
    ASSERT_EQ(::mkfifo((own / "TITLE.SCN").c_str(), 0644), 0);
    EXPECT_EQ(read_all("TITLE.SCN"), "data");  // a FIFO in its place counts as no file
    fs::remove(own / "TITLE.SCN");
    std::ofstream(own / "TITLE.SCN") << "own";
    EXPECT_EQ(read_all("TITLE.SCN"), "own");

    // PILOTS.LST is not in shared_names, so the copy in data is ignored and the report lists the
    // own folder alone.
    std::ofstream(data / "PILOTS.LST") << "data";
    EXPECT_EQ(read_all("PILOTS.LST"), "(fails)");
    EXPECT_EQ(troubles.back(), "PILOTS.LST cannot be read: missing (looked in " + own.string() + ")");
    fs::remove(own / "TITLE.SCN");
    expect_error(files.open("TITLE.SCN", 2), dos_error::kFileNotFound);  // a shared file is never written
    // The new file is made in the own folder. From then on it is found before the shared one,
    // which keeps its bytes.
    const uint16_t h = files.create("TITLE.SCN", 0).ax;
    files.write(h, "new", 3);
    files.close(h);
    EXPECT_EQ(read_all("TITLE.SCN"), "new");
    EXPECT_EQ(text_of(data / "TITLE.SCN"), "data");
}

TEST_F(DosFilesTest, StartingFilesAreCopiedInOnlyWhereTheNameIsFree) {
    const fs::path own = dir / "own", data = dir / "data";
    fs::create_directories(own);
    fs::create_directories(data);
    files.directory = own;
    files.shared_folders = {dir / "nowhere", data};
    std::ofstream(data / "PILOTS.LST") << "start";
    std::ofstream(data / "SCORES.LST") << "start";
    // A name in another letter case counts as taken, so no SCORES.LST may appear beside it.
    std::ofstream(own / "scores.lst") << "mine";
    // The link points at nothing, yet its name counts as taken, so the link has to stay as it is.
    fs::create_symlink(own / "gone", own / "GAME.LST");
    std::ofstream(data / "GAME.LST") << "start";

    // True means that nothing went wrong, not that a copy was made: of these four names only
    // PILOTS.LST is copied.
    EXPECT_TRUE(files.add_starting_file("PILOTS.LST"));
    EXPECT_TRUE(files.add_starting_file("SCORES.LST"));
    EXPECT_TRUE(files.add_starting_file("GAME.LST"));
    EXPECT_TRUE(files.add_starting_file("NONE.LST"));  // nowhere to copy it from: nothing made
    EXPECT_EQ(text_of(own / "PILOTS.LST"), "start");
    EXPECT_EQ(text_of(own / "scores.lst"), "mine");
    EXPECT_FALSE(fs::exists(own / "SCORES.LST"));
    EXPECT_TRUE(fs::is_symlink(own / "GAME.LST"));
    EXPECT_FALSE(fs::exists(own / "NONE.LST"));
    EXPECT_TRUE(troubles.empty());

    std::ofstream(own / "PILOTS.LST", std::ios::trunc) << "played";
    // A second call must not put the starting file over what has been saved since.
    EXPECT_TRUE(files.add_starting_file("PILOTS.LST"));
    EXPECT_EQ(text_of(own / "PILOTS.LST"), "played");
}

}  // namespace
