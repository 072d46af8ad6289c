/*
 * Feeds script text to parse_script and looks at the two lists it fills: steps, which hold the
 * plain commands in order, and frame_events, which hold the ones tied to frame numbers. Both keep
 * the source line of an entry. Faulty input has to return false with an exact message that starts
 * with the script's name, plus the line number when the text itself is wrong.
 */
#include "host/headless/script.h"

#include <gtest/gtest.h>

namespace {
// A failed parse is recorded with its message but does not stop the test, so callers assert the
// list sizes before they index.
Script parse_ok(const std::string& text) {
    Script script;
    std::string error;
    EXPECT_TRUE(parse_script(text, "s.txt", script, error)) << error;
    return script;
}
}  // namespace

// Mixes both kinds of command in one text to show that each lands in its own list without
// disturbing the other's order.
TEST(Script, StepsAndFrameEventsKeepTheirLines) {
    const Script s = parse_ok(
        "# start-up\n"
        "type y 2   # joystick no, EGA\n"
        "\n"
        "text \"AB \\\"C\\\\D\"\n"
        "shot first.png\n"
        "wait 3\n"
        "at 5 press Space F1\n"
        "hold 10 20 Left\n"
        "at 7 stick -100 50\n"
        "at 8 button 2 down\n"
        "at 30 quit\n"
        "quit\n");
    // These are type, text, shot, wait and the final quit; comments and blank lines make no step.
    ASSERT_EQ(s.steps.size(), 5u);
    EXPECT_EQ(s.steps[0].line, 2);
    ASSERT_EQ(s.steps[0].keys.size(), 2u);
    EXPECT_EQ(s.steps[0].keys[1].character, '2');
    ASSERT_EQ(s.steps[1].keys.size(), 7u);  // A B space quote C backslash D
    EXPECT_EQ(s.steps[1].keys[3].character, '"');
    EXPECT_EQ(s.steps[1].keys[5].character, '\\');
    EXPECT_EQ(s.steps[1].keys[6].character, 'D');
    EXPECT_EQ(s.steps[2].command, ScriptCommand::Shot);
    EXPECT_EQ(s.steps[2].file.filename(), "first.png");
    // The script gives a bare name, yet the stored path must already be absolute.
    EXPECT_TRUE(s.steps[2].file.is_absolute());
    EXPECT_EQ(s.steps[3].command, ScriptCommand::Wait);
    // For wait, the frame field holds the count given, here 3, and not a frame to act on.
    EXPECT_EQ(s.steps[3].frame, 3u);
    EXPECT_EQ(s.steps[4].command, ScriptCommand::Quit);

    // These are press, hold, stick, button and the quit at frame 30; hold belongs here although
    // its line has no "at".
    ASSERT_EQ(s.frame_events.size(), 5u);
    EXPECT_EQ(s.frame_events[0].command, ScriptCommand::Press);
    EXPECT_EQ(s.frame_events[0].frame, 5u);
    EXPECT_EQ(s.frame_events[0].keys[1].scan_code, 0x3B);
    EXPECT_EQ(s.frame_events[1].command, ScriptCommand::Hold);
    // "hold 10 20 Left" has its end in last_frame.
    EXPECT_EQ(s.frame_events[1].last_frame, 20u);
    EXPECT_EQ(s.frame_events[2].stick_x, -100);
    EXPECT_EQ(s.frame_events[3].button, 2);
    EXPECT_TRUE(s.frame_events[3].button_down);
    EXPECT_EQ(s.frame_events[4].line, 11);
}

TEST(Script, MistakesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"type y\ntype Foo\n", "s.txt:2: unknown key name 'Foo'"},
        {"jump 3\n", "s.txt:1: unknown command 'jump'"},
        {"type\n", "s.txt:1: a key name is missing"},
        {"\n\ntext \"open\n", "s.txt:3: a string is not closed with \""},
        {"text plain\n", "s.txt:1: text takes a string in double quotes"},
        {"at 0 press a\n", "s.txt:1: '0' is not a frame number (1 or more)"},
        {"at x press a\n", "s.txt:1: 'x' is not a frame number (1 or more)"},
        {"at 4 jump\n", "s.txt:1: 'at N jump' is not a frame event (press, stick, button, shot, dump, quit)"},
        {"hold 9 3 Left\n", "s.txt:1: hold N M needs M at least N"},
        {"hold 1 3 Left Right\n", "s.txt:1: hold takes one key"},
        {"stick 101 0\n", "s.txt:1: stick takes X and Y from -100 to 100, or off"},
        {"button 3 down\n", "s.txt:1: button takes 1 or 2, then down or up"},
        {"shot\n", "s.txt:1: shot needs a file name"},
        {"at 3 dump out/\n", "s.txt:1: dump needs a file name, not a folder ('out/')"},
        {"quit now\n", "s.txt:1: unexpected 'now' at the end of the line"},
        {"wait\n", "s.txt:1: a frame number is missing"},
    };
    // A fresh script and error per case keep one case's message from passing for the next one's.
    for (const Case& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(parse_script(c.text, "s.txt", script, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

TEST(Script, AMissingFileIsReported) {
    Script script;
    std::string error;
    EXPECT_FALSE(load_script("/nonexistent/dir/script.txt", script, error));
    // The part in brackets is the system's own text for a missing file, so this line depends on
    // its wording.
    EXPECT_EQ(error, "/nonexistent/dir/script.txt: cannot read it (No such file or directory)");
}
