/*
 * Follows a browser key event to the keystroke a PC keyboard would give. pc_key_for_code turns the
 * event's code, the key's position, into a scan code and a keypad flag. pc_modifiers works out the
 * lock states from the event's key, its meaning, and key_stroke joins both into a character and a
 * scan code. The first test checks the positions alone, the second the whole path.
 */
#include "host/web/web_keys.h"

#include <gtest/gtest.h>

#include <string>

// Some keys share a scan code and differ only in the flag: ArrowUp and Numpad8 are both 0x48.
// Names such as "F1x", "Digit" and "Keya" make sure that a matching beginning is not enough.
TEST(WebKeys, KeysByPositionGiveThePcsScanCodes) {
    struct Case {
        const char* code;
        uint8_t scan;  // 0: not a key of the PC
        bool keypad;
    };
    const Case cases[] = {
        {"Escape", 0x01, false},
        {"Digit1", 0x02, false},
        {"Digit9", 0x0A, false},
        {"Digit0", 0x0B, false},
        {"Minus", 0x0C, false},
        {"Equal", 0x0D, false},
        {"KeyQ", 0x10, false},
        {"KeyA", 0x1E, false},
        {"KeyZ", 0x2C, false},
        {"KeyM", 0x32, false},
        {"BracketLeft", 0x1A, false},
        {"Backquote", 0x29, false},
        {"IntlBackslash", 0x2B, false},
        {"Enter", 0x1C, false},
        {"NumpadEnter", 0x1C, false},
        {"NumpadDivide", 0x35, false},
        {"NumpadMultiply", 0x37, false},
        {"Space", 0x39, false},
        {"F1", 0x3B, false},
        {"F9", 0x43, false},
        {"F10", 0x44, false},
        {"ArrowUp", 0x48, false},
        {"Home", 0x47, false},
        {"Delete", 0x53, false},
        {"Numpad8", 0x48, true},
        {"Numpad0", 0x52, true},
        {"NumpadDecimal", 0x53, true},
        {"NumpadSubtract", 0x4A, true},
        {"NumpadAdd", 0x4E, true},
        {"F11", 0, false},
        {"F1x", 0, false},
        {"ShiftLeft", 0, false},
        {"MetaLeft", 0, false},
        {"Digit", 0, false},
        {"Keya", 0, false},
        {"", 0, false},
    };
    for (const Case& c : cases) {
        const auto key = pc_key_for_code(c.code);
        // There is no key to look into here, so the checks below must be skipped.
        if (c.scan == 0) {
            EXPECT_FALSE(key.has_value()) << c.code;
            continue;
        }
        ASSERT_TRUE(key.has_value()) << c.code;
        EXPECT_EQ(key->scan, c.scan) << c.code;
        EXPECT_EQ(key->keypad, c.keypad) << c.code;
    }
}

// What the key types once the lock states are read from the key's meaning in the event.
TEST(WebKeys, TheLocksAreReadFromWhatTheKeyMeans) {
    struct Case {
        const char* code;
        const char* key;  // KeyboardEvent.key
        bool shift;
        // 0 when the key types no character, as with the arrows.
        uint8_t character;
        uint8_t scan;
    };
    const Case cases[] = {
        {"KeyA", "a", false, 'a', 0x1E},
        {"KeyA", "A", true, 'A', 0x1E},
        {"KeyA", "A", false, 'A', 0x1E},  // Caps Lock on
        {"KeyA", "a", true, 'a', 0x1E},   // Caps Lock on, with shift
        {"Digit1", "!", true, '!', 0x02},
        {"Numpad7", "7", false, '7', 0x47},
        {"Numpad7", "Home", false, 0, 0x47},  // Num Lock off
        {"Numpad7", "Home", true, 0, 0x47},   // Num Lock on, undone by shift as on the PC
        {"ArrowLeft", "ArrowLeft", false, 0, 0x4B},
    };
    for (const Case& c : cases) {
        // Starts with both locks off, so a lock can only come from this one event: "A" without
        // shift means that Caps Lock is on.
        const KeyModifiers m = pc_modifiers(c.code, c.key, c.shift, false, KeyModifiers{});
        const auto stroke = key_stroke(*pc_key_for_code(c.code), m);
        ASSERT_TRUE(stroke.has_value()) << c.code << ' ' << c.key;
        EXPECT_EQ(stroke->character, c.character) << c.code << ' ' << c.key;
        EXPECT_EQ(stroke->scan_code, c.scan) << c.code << ' ' << c.key;
    }
    // A key that shows no lock keeps the states seen before.
    KeyModifiers locked;
    locked.caps_lock = locked.num_lock = true;
    // "1" on Digit1 reads the same with Caps Lock on or off, so the states passed in have to
    // survive. The fourth argument is ctrl.
    const KeyModifiers m = pc_modifiers("Digit1", "1", false, true, locked);
    EXPECT_TRUE(m.caps_lock && m.num_lock && m.ctrl);
}
