/*
 * Checks how settings text becomes a Settings value, and what is said about text that cannot be
 * used. The tests on text go through parse, which fixes the file name and the known input names,
 * so a complaint can be compared word for word. The tests on files go through load_settings_file
 * in scratch folders, where a missing file is first made from the defaults text. The last test
 * lays command-line options over parsed text. Complaints gather in a vector owned by the test,
 * which finds it empty or clears it before the next load.
 */
#include "host/common/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "host/common/options.h"
#include "host/common/settings_file.h"
#include "support/program_run.h"

namespace fs = std::filesystem;
using program_run::fresh_test_dir;
using program_run::read_file;
using program_run::write_file;

namespace {

// A front that knows a few names of each kind.
class FewNames : public HostInputNames {
  public:
    // Names match exactly, case included, and only within their own kind: "Q" is known as a key
    // but not as a pad button. The return after the switch is reached only by a kind outside the
    // three.
    bool known(const HostInput& in) const override {
        switch (in.kind) {
            case HostInput::Kind::kKey:
                return in.name == "Right Ctrl" || in.name == "Q";
            case HostInput::Kind::kPadButton:
                return in.name == "a" || in.name == "start";
            case HostInput::Kind::kPadAxis:
                return in.name == "leftx" || in.name == "righttrigger";
        }
        return false;
    }
};

// The name given here heads each complaint, followed by the line number, as in "aerodrome.conf:2:
// ...". No file is opened.
Settings parse(const std::string& text, std::vector<std::string>& problems) {
    return parse_settings(text, "aerodrome.conf", FewNames{}, problems);
}

// XDG_CONFIG_HOME pointed at a scratch folder for the test's length.
struct ConfigHome {
    explicit ConfigHome(const fs::path& dir) { setenv("XDG_CONFIG_HOME", dir.c_str(), 1); }
    // Runs as well when a failed ASSERT leaves the test early, so the scratch path does not leak
    // into later tests.
    ~ConfigHome() { unsetenv("XDG_CONFIG_HOME"); }
};

}  // namespace

TEST(Settings, EverySettingIsReadAndTheDefaultsTextSetsNothing) {
    std::vector<std::string> problems;
    // The text mixes the accepted spellings: yes, no, on and off, spaces around a line or none
    // beside the =, and a comment after a value. fps, volume, fullscreen and pause_on_focus_loss
    // get values other than their defaults, so a skipped line would show.
    const Settings s = parse(
        "fps = 25\ninteger_scale = yes\n  fullscreen=on  \nsmoothing = no\nvolume = 35\n"
        "pause_on_focus_loss = off\nscreenshot_folder = /tmp/shots # a comment\nstick_dead_zone = 40\n",
        problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.fps, 25);
    EXPECT_TRUE(s.integer_scale);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_FALSE(s.smoothing);
    EXPECT_EQ(s.volume, 35);
    EXPECT_FALSE(s.pause_on_focus_loss);
    EXPECT_EQ(s.screenshot_folder, "/tmp/shots");
    EXPECT_EQ(s.stick_dead_zone, 40);

    // The file written on the first run is all comments: it reads as the defaults, without complaint.
    const Settings d = parse(default_settings_text(), problems);
    // problems[0] is evaluated only when the check fails, that is, when there is a first problem
    // to print.
    EXPECT_TRUE(problems.empty()) << problems[0];
    const Settings fresh;
    EXPECT_EQ(d.fps, fresh.fps);
    EXPECT_EQ(d.volume, 70);
    EXPECT_TRUE(d.pause_on_focus_loss);
    EXPECT_TRUE(d.bindings.empty());
}

TEST(Settings, AMistakeNamesItsLineAndLeavesThatSettingAtItsDefault) {
    struct Case {
        std::string line;
        std::string problem;
    };
    const Case cases[] = {
        {"fps = fast", "aerodrome.conf:2: fps takes a whole number from 0 to 1000, not 'fast'; using 10"},
        {"volume = 101", "aerodrome.conf:2: volume takes a whole number from 0 to 100, not '101'; using 70"},
        {"fullscreen = maybe", "aerodrome.conf:2: fullscreen takes yes or no, not 'maybe'; using no"},
        {"colour = green", "aerodrome.conf:2: unknown setting 'colour'; ignored"},
        {"volume 50", "aerodrome.conf:2: expected 'name = value'"},
        {"key.Banana = Q",
         "aerodrome.conf:2: unknown PC key 'Banana' (a key name as in the README); ignored"},
        {"key.Space = pad z", "aerodrome.conf:2: unknown input 'pad z' for key.Space; the line is ignored"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const Settings s = parse("volume = 20\n" + c.line + "\nfps = 12\n", problems);
        // Must stop the test when it fails, since problems[0] is read next.
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_EQ(problems[0], c.problem);
        EXPECT_EQ(s.fps, 12);  // the lines after it still count
        EXPECT_EQ(s.volume, c.line.starts_with("volume =") ? 70 : 20);
        EXPECT_TRUE(s.bindings.empty()) << c.line;
    }
}

TEST(Settings, BindingsNameAPcKeyAndTheInputsThatTypeIt) {
    std::vector<std::string> problems;
    const Settings s = parse(
        "key.Space = Right Ctrl, pad righttrigger\nkey.= = pad leftx+\nkey.P = pad start\n"
        "key.Kp8 = Q\nkey.Left = pad leftx-\n",
        problems);
    ASSERT_TRUE(problems.empty()) << problems[0];
    // Bindings keep the order of their lines, so the index below is the line's place in the text.
    ASSERT_EQ(s.bindings.size(), 5u);
    using K = HostInput::Kind;
    EXPECT_EQ(s.bindings[0].pc_key.key.scan, 0x39);
    // The third member is the direction. It is 1 for a key and for an axis written without a sign,
    // and -1 only for a name ending in a minus, as in "pad leftx-".
    EXPECT_EQ(s.bindings[0].inputs,
              (std::vector<HostInput>{{K::kKey, "Right Ctrl", 1}, {K::kPadAxis, "righttrigger", 1}}));
    EXPECT_EQ(s.bindings[1].pc_key.key.scan, 0x0D);  // the = key, its name the separator's character
    EXPECT_EQ(s.bindings[1].inputs, (std::vector<HostInput>{{K::kPadAxis, "leftx", 1}}));
    EXPECT_TRUE(s.bindings[2].pc_key.shift);  // a capital: the p key with shift
    EXPECT_TRUE(s.bindings[3].pc_key.key.keypad);
    EXPECT_TRUE(s.bindings[3].pc_key.num_lock);  // the keypad's 8, not its up arrow
    EXPECT_EQ(s.bindings[4].inputs, (std::vector<HostInput>{{K::kPadAxis, "leftx", -1}}));
}

TEST(SettingsFile, TheDefaultsAreWrittenOnceAndThePlayersFileIsNeverWritten) {
    const fs::path dir = fresh_test_dir("settings");
    const ConfigHome home(dir);
    const auto file = settings_path();
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, dir / "aerodrome" / "aerodrome.conf");
    std::vector<std::string> problems;
    // Neither the file nor its aerodrome folder exists yet, so this load has to make both.
    load_settings_file(*file, FewNames{}, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(read_file(*file), default_settings_text());  // the folder made, the defaults written

    write_file(*file, "# mine\nfps = 30\nvolume = loud\n");
    // Taken after the test's own write. A rewrite with the same bytes would pass the comparison of
    // contents, but can show in the time.
    const auto before = fs::last_write_time(*file);
    const Settings s = load_settings_file(*file, FewNames{}, problems);
    EXPECT_EQ(s.fps, 30);
    EXPECT_EQ(s.volume, 70);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0],
              file->string() + ":3: volume takes a whole number from 0 to 100, not 'loud'; using 70");
    EXPECT_EQ(read_file(*file), "# mine\nfps = 30\nvolume = loud\n");
    EXPECT_EQ(fs::last_write_time(*file), before);
    fs::remove_all(dir);
}

TEST(SettingsFile, AFileThatCannotBeReadOrWrittenGivesTheDefaultsAndSaysWhy) {
    const fs::path dir = fresh_test_dir("settings_bad");
    std::vector<std::string> problems;
    fs::create_directories(dir / "folder.conf");  // a folder where the file should be
    load_settings_file(dir / "folder.conf", FewNames{}, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], (dir / "folder.conf").string() + ": not a plain file; using the defaults");

    ASSERT_EQ(mkfifo((dir / "fifo.conf").c_str(), 0600), 0);  // reading it would never end
    problems.clear();
    // Opening a fifo for reading waits for a writer, and there is none here. The loader has to
    // look at the kind of file first, or this test hangs instead of failing.
    load_settings_file(dir / "fifo.conf", FewNames{}, problems);
    ASSERT_EQ(problems.size(), 1u);

    write_file(dir / "file", "");  // a file where the folder should be
    problems.clear();
    // The parent of this path is a plain file, so making the folder fails for any user. A folder
    // without write permission would not stop root.
    const Settings s = load_settings_file(dir / "file" / "aerodrome.conf", FewNames{}, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot make its folder"), std::string::npos) << problems[0];
    EXPECT_EQ(s.fps, 10);
    fs::remove_all(dir);
}

TEST(Settings, TheCommandLineWinsOverTheFile) {
    Options options;
    // The volume of 0 checks that a zero on the command line counts as given and is not taken for
    // an absent option.
    const char* argv[] = {"aerodrome", "--fps", "60", "--windowed", "--volume", "0"};
    std::string error;
    ASSERT_TRUE(parse_options(6, argv, options, error)) << error;
    std::vector<std::string> problems;
    Settings s = parse("fps = 25\nfullscreen = yes\nvolume = 90\ninteger_scale = yes\n", problems);
    // Has to follow the parse, as it changes only what the options name: fps goes from 25 to 60,
    // and --windowed turns the file's fullscreen off.
    override_settings(options, s);
    EXPECT_EQ(s.fps, 60);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.volume, 0);
    EXPECT_TRUE(s.integer_scale);  // not given: the file's
}
