/*
 * Checks how a key name, a physical key with its modifiers, or a printable character becomes a
 * keystroke of character and scan code. A lookup that finds no keystroke returns an empty
 * optional, which is different from a stroke with character 0: that one is real and is known by
 * its scan code. The tests share no state, so they can run in any order.
 */
#include "host/common/pc_keys.h"

#include <gtest/gtest.h>

namespace {
struct NamedCase {
    const char* name;
    uint8_t character;
    uint8_t scan;
};
}  // namespace

TEST(PcKeys, ScriptNamesGiveTheBiosStrokes) {
    // Modifiers act in two ways. Shift+F1 moves the scan code from 0x3B to 0x54, while Shift+a
    // keeps 0x1E and changes the character.
    const NamedCase cases[] = {
        {"Esc", 0x1B, 0x01},    {"enter", 0x0D, 0x1C},  {"Space", ' ', 0x39},   {"Backspace", 0x08, 0x0E},
        {"a", 'a', 0x1E},       {"A", 'A', 0x1E},       {"y", 'y', 0x15},       {"N", 'N', 0x31},
        {"1", '1', 0x02},       {"0", '0', 0x0B},       {"-", '-', 0x0C},       {"+", '+', 0x0D},
        {"=", '=', 0x0D},       {"[", '[', 0x1A},       {"]", ']', 0x1B},       {"{", '{', 0x1A},
        {"F1", 0, 0x3B},        {"F10", 0, 0x44},       {"Shift+F1", 0, 0x54},  {"Ctrl+F10", 0, 0x67},
        {"Up", 0, 0x48},        {"Down", 0, 0x50},      {"Left", 0, 0x4B},      {"Right", 0, 0x4D},
        {"Home", 0, 0x47},      {"End", 0, 0x4F},       {"PgUp", 0, 0x49},      {"PgDn", 0, 0x51},
        {"Ins", 0, 0x52},       {"Del", 0, 0x53},       {"Kp8", '8', 0x48},     {"Kp0", '0', 0x52},
        {"KpMinus", '-', 0x4A}, {"Ctrl+c", 0x03, 0x2E}, {"Shift+a", 'A', 0x1E},
    };
    for (const NamedCase& c : cases) {
        const auto stroke = named_key_stroke(c.name);
        ASSERT_TRUE(stroke.has_value()) << c.name;
        EXPECT_EQ(stroke->character, c.character) << c.name;
        EXPECT_EQ(stroke->scan_code, c.scan) << c.name;
    }
    // F0 and F11 lie just outside the accepted F1 to F10, and "Shift+" is a modifier with no key
    // after it.
    for (const char* unknown : {"Foo", "F11", "F0", "", "Shift+", "Kp10", "é"}) {
        EXPECT_FALSE(named_key_stroke(unknown).has_value()) << unknown;
    }
}

TEST(PcKeys, KeypadFollowsNumLockAndShift) {
    // Keypad 8 and the separate Up key share scan code 0x48, so the second member alone tells them
    // apart.
    const PcKey kp8{0x48, true}, kp5{0x4C, true}, grey_up{0x48, false};
    auto stroke = [](PcKey k, KeyModifiers m) { return key_stroke(k, m); };
    EXPECT_EQ(stroke(kp8, {})->character, 0);  // NumLock off: the cursor code
    EXPECT_EQ(stroke(kp8, {})->scan_code, 0x48);
    EXPECT_EQ(stroke(kp8, {.num_lock = true})->character, '8');
    EXPECT_EQ(stroke(kp8, {.shift = true, .num_lock = true})->character, 0);  // shift undoes NumLock
    EXPECT_FALSE(stroke(kp5, {}).has_value());  // the centre key has no code without NumLock
    EXPECT_EQ(stroke(kp5, {.num_lock = true})->character, '5');
    EXPECT_EQ(stroke(grey_up, {.num_lock = true})->character,
              0);  // the separate cursor keys never type digits
    EXPECT_EQ(stroke({0x4E, true}, {})->character, '+');
}

TEST(PcKeys, LettersTakeShiftAndCapsLock) {
    const PcKey q{0x10};
    EXPECT_EQ(key_stroke(q, {})->character, 'q');
    EXPECT_EQ(key_stroke(q, {.caps_lock = true})->character, 'Q');
    // Shift and Caps Lock cancel out for a letter.
    EXPECT_EQ(key_stroke(q, {.shift = true, .caps_lock = true})->character, 'q');
    EXPECT_EQ(key_stroke({0x02}, {.caps_lock = true})->character, '1');  // caps lock leaves digits alone
    EXPECT_EQ(key_stroke({0x02}, {.shift = true})->character, '!');
    EXPECT_FALSE(key_stroke({0x2A}, {}).has_value());  // a shift key alone
}

TEST(PcKeys, EveryPrintableCharacterHasAKey) {
    // The last increment gives 0x7F, which still fits a signed char, so the loop ends.
    for (char c = ' '; c <= '~'; ++c) {
        const auto stroke = character_key_stroke(c);
        ASSERT_TRUE(stroke.has_value()) << c;
        EXPECT_EQ(stroke->character, static_cast<uint8_t>(c));
        EXPECT_NE(stroke->scan_code, 0);
    }
}
