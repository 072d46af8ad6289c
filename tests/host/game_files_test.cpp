// The real program and its files: where it finds them with no --dir, what it says when one cannot be read
// or saved, and what it never does (write outside the player's folder, replace a player's file, wait on a
// FIFO, lose a list on a full disk).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "build_info.h"
#include "support/program_run.h"
#include "support/real_faults.h"

namespace fs = std::filesystem;
using program_run::Launch;
using program_run::read_file;
using program_run::write_file;

namespace {

const fs::path kShipped = fs::path(AERO_SOURCE_DIR) / "game";

// A picture file that fills the screen with one colour (control byte: CGA colour, EGA colour).
std::string one_colour_picture(char control) {
    std::string bytes;
    for (int row = 0; row < 200; ++row) {
        bytes += static_cast<char>(row == 0 ? control : control | '\x80');
        bytes += std::string{0, 0, 0x3F, 1};  // columns 0 to 319
    }
    return bytes + '\xAA';
}
const std::string kRedTitle = one_colour_picture(0x24), kBlueTitle = one_colour_picture(0x11);

std::string pilot_named(const char* name) {
    std::string record(32, '\0');
    return record.replace(0, std::char_traits<char>::length(name), name);
}

int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class GameFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = program_run::fresh_test_dir("aero_game_files");
        write_file(dir_ / "title.txt", "type n 2\n");  // the title is the first frame presented
        write_file(dir_ / "enlist.txt", "type n 2 Enter Enter\ntext \"SMITH\"\ntype Enter k k\n");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The program with no --dir, its player's folder under `data_home`; the exit status.
    int run_without_dir(const std::string& args, const fs::path& data_home, Launch how = {}) {
        how.args = "--headless " + args;
        how.env.emplace_back("XDG_DATA_HOME", data_home.string());
        return program_run::launch(dir_, how, err_);
    }
    // A shot of the title from the program, with the given binary.
    std::string title_shot(const fs::path& data_home, const std::string& binary = AERODROME_BINARY) {
        Launch how;
        how.binary = binary;
        fs::remove(dir_ / "title.png");
        EXPECT_EQ(run_without_dir("--script title.txt --max-frames 1 --shot title.png", data_home, how), 0)
            << err_;
        return read_file(dir_ / "title.png");
    }
    // The same from a --dir folder holding the shipped files and the given title.
    std::string reference_shot(const std::string& title) {
        const fs::path game = dir_ / "reference";
        fs::remove_all(game);
        fs::copy(kShipped, game);
        if (!title.empty()) write_file(game / "TITLE.SCN", title);
        EXPECT_EQ(
            program_run::run_program_in(
                dir_, "--headless --dir reference --script title.txt --max-frames 1 --shot ref.png", err_),
            0)
            << err_;
        return read_file(dir_ / "ref.png");
    }
    // An installed copy of the program: <prefix>/bin/aerodrome beside <prefix>/share/aerodrome, which holds
    // the shipped files with the given title ("" for none).
    fs::path install_copy(const std::string& title) {
        const fs::path prefix = dir_ / "prefix";
        fs::create_directories(prefix / "bin");
        fs::create_directories(prefix / "share");
        fs::copy_file(AERODROME_BINARY, prefix / "bin" / "aerodrome");
        fs::copy(kShipped, prefix / "share" / "aerodrome");
        fs::remove(prefix / "share" / "aerodrome" / "TITLE.SCN");
        if (!title.empty()) write_file(prefix / "share" / "aerodrome" / "TITLE.SCN", title);
        return prefix;
    }

    fs::path dir_;
    std::string err_;
};

}  // namespace

TEST_F(GameFiles, PicturesComeFromThePlayersFolderElseTheDataFolderElseTheSourceTree) {
    const std::string shipped = reference_shot(""), red = reference_shot(kRedTitle),
                      blue = reference_shot(kBlueTitle);
    ASSERT_NE(shipped, red);
    ASSERT_NE(red, blue);
    const fs::path data_home = dir_ / "home", own = data_home / "aerodrome";

    EXPECT_EQ(title_shot(data_home), shipped) << "from the source tree, for the program of the build tree";
    EXPECT_EQ(read_file(own / "PILOTS.LST"), read_file(kShipped / "PILOTS.LST")) << "the starting files made";
    EXPECT_EQ(read_file(own / "SCORES.LST"), read_file(kShipped / "SCORES.LST"));
    write_file(own / "TITLE.SCN", kRedTitle);
    EXPECT_EQ(title_shot(data_home), red) << "the player's own";

    const fs::path installed = install_copy(kBlueTitle) / "bin" / "aerodrome";
    EXPECT_EQ(title_shot(data_home, installed), red) << "the player's own before the data folder";
    fs::remove(own / "TITLE.SCN");
    EXPECT_EQ(title_shot(data_home, installed), blue) << "the installed data folder";
}

TEST_F(GameFiles, AMissingPictureIsNamedOnceWithEveryFolderLookedIn) {
    const fs::path prefix = install_copy(""), own = dir_ / "home" / "aerodrome";
    Launch how;
    how.binary = (prefix / "bin" / "aerodrome").string();
    // The script answers the insert-disk prompt twice: the load is tried three times.
    write_file(dir_ / "prompts.txt", "type n 2 k k\n");
    EXPECT_EQ(run_without_dir("--script prompts.txt", dir_ / "home", how), 0);
    const std::string message = "aerodrome: TITLE.SCN cannot be read: missing (looked in " + own.string() +
                                ", " + (prefix / "share" / "aerodrome").string() + ")\n";
    EXPECT_EQ(err_, message);
}

TEST_F(GameFiles, ListsAreWrittenOnlyInThePlayersFolderAndItsRosterIsNeverReplaced) {
    const fs::path data_home = dir_ / "home", own = data_home / "aerodrome";
    fs::create_directories(own);
    write_file(own / "PILOTS.LST", pilot_named("JONES"));
    const fs::path prefix = install_copy(kBlueTitle), data = prefix / "share" / "aerodrome";
    Launch how;
    how.binary = (prefix / "bin" / "aerodrome").string();

    EXPECT_EQ(run_without_dir("--script enlist.txt --dump end.json", data_home, how), 0) << err_;
    EXPECT_NE(read_file(dir_ / "end.json").find("\"pilot_count\":2"), std::string::npos);
    EXPECT_EQ(read_file(own / "PILOTS.LST"), pilot_named("JONES") + pilot_named("SMITH"));
    EXPECT_EQ(read_file(own / "SCORES.LST"), read_file(kShipped / "SCORES.LST"));
    for (const fs::path& folder : {data, kShipped}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(read_file(folder / "PILOTS.LST"), "");
        EXPECT_FALSE(fs::exists(folder / "PILOTS.TMP"));
    }
}

// A full disk, made two ways: a tmpfs of 8 KB filled to the last byte (ENOSPC), and a file size limit of
// 16 bytes on the program (EFBIG). Enlisting a second pilot cannot save; the prompt comes back each time
// the save is tried again, the old roster stays whole, and stderr says so once.
TEST_F(GameFiles, ASaveOnAFullDiskKeepsTheOldRosterAndSaysSoOnce) {
    for (const bool tmpfs : {true, false}) {
        SCOPED_TRACE(tmpfs ? "a full tmpfs" : "a file size limit");
        const fs::path data_home = dir_ / (tmpfs ? "tmpfs" : "limit"), own = data_home / "aerodrome";
        fs::create_directories(own);
        const int status = real_faults::in_child([&] {
            Launch how;
            if (tmpfs) {
                real_faults::mount_small_tmpfs(own, 8192);
            } else {
                how.file_size_limit = 16;
            }
            write_file(own / "PILOTS.LST", pilot_named("JONES"));
            write_file(own / "SCORES.LST", std::string(256, '\0'));
            if (tmpfs) real_faults::fill_disk(own, "FILLER");
            EXPECT_EQ(run_without_dir("--script enlist.txt", data_home, how), 0) << err_;
            EXPECT_EQ(read_file(own / "PILOTS.LST"), pilot_named("JONES"));
            EXPECT_FALSE(fs::exists(own / "PILOTS.TMP"));
            const std::string said = "aerodrome: PILOTS.LST cannot be saved: disk full";
            EXPECT_EQ(count_of(err_, said), 1) << err_;
            EXPECT_NE(err_.find("(in " + own.string() + "); PILOTS.LST is left as it was"), std::string::npos)
                << err_;
        });
        EXPECT_CHILD_PASSED(status);
    }
}

TEST_F(GameFiles, AnUnwritableFolderIsNamedInTheMessage) {
    const fs::path game = dir_ / "game";
    fs::copy(kShipped, game);
    write_file(game / "PILOTS.LST", pilot_named("JONES"));
    fs::permissions(game, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    Launch how;
    how.args = "--headless --dir game --script enlist.txt";
    if (::geteuid() == 0) how.user = real_faults::kPlainUser;  // root could write there all the same
    EXPECT_EQ(program_run::launch(dir_, how, err_), 0) << err_;
    EXPECT_EQ(err_, "aerodrome: PILOTS.LST cannot be saved: permission denied (in " + game.string() +
                        "); PILOTS.LST is left as it was\n");
    EXPECT_EQ(read_file(game / "PILOTS.LST"), pilot_named("JONES"));
    fs::permissions(game, fs::perms::owner_all, fs::perm_options::add);
}

// A FIFO would hold up an open for reading until something writes into it, for ever at start-up.
TEST_F(GameFiles, AFifoNamedLikeAListOrAPictureFailsAtOnceAsAMissingFile) {
    for (const char* name : {"PILOTS.LST", "TITLE.SCN"}) {
        SCOPED_TRACE(name);
        const fs::path game = dir_ / name;
        fs::copy(kShipped, game);
        fs::remove(game / name);
        ASSERT_EQ(::mkfifo((game / name).c_str(), 0644), 0);
        Launch how;
        how.args = std::string("--headless --dir ") + name + " --script title.txt";
        how.timeout_seconds = 20;
        EXPECT_EQ(program_run::launch(dir_, how, err_), 0) << err_;
        EXPECT_EQ(err_, std::string("aerodrome: ") + name + " cannot be read: not a regular file (" +
                            (game / name).string() + ")\n");
    }
}

TEST_F(GameFiles, VersionIsTheBuildsOwn) {
    Launch how;
    how.args = "--version";
    how.stdout_too = true;
    EXPECT_EQ(program_run::launch(dir_, how, err_), 0);
    EXPECT_EQ(err_, "aerodrome " AERO_VERSION "\n");
}

TEST_F(GameFiles, APlayersFolderThatCannotBeMadeStopsTheProgramWithTheReason) {
    write_file(dir_ / "taken", "a file where the folder would go");
    EXPECT_EQ(run_without_dir("--script title.txt", dir_ / "taken"), 2);
    EXPECT_EQ(err_, "aerodrome: cannot make the game's folder " + (dir_ / "taken" / "aerodrome").string() +
                        ": Not a directory\n");
}
