/*
 * Turns a browser key's code string into a PC key, first by the patterns that letters, digits and
 * function keys follow, then by a table of exceptions. Nearly every result goes through a key name
 * that named_key looks up. The lock states are worked out separately, from the character a key
 * gave and whether Shift was held; nothing is stored here, so the caller passes the last modifiers
 * back in.
 */
#include "host/web/web_keys.h"

#include <string>

namespace {

// The keys whose codes do not follow a pattern, by the names scripts give them (US layout).
struct CodeKey {
    const char* code;
    const char* name;
};
constexpr CodeKey kCodeKeys[] = {
    {"Escape", "Esc"},
    {"Minus", "-"},
    {"Equal", "="},
    {"Backspace", "Backspace"},
    {"Tab", "Tab"},
    {"BracketLeft", "["},
    {"BracketRight", "]"},
    {"Enter", "Enter"},
    {"NumpadEnter", "Enter"},
    {"Semicolon", ";"},
    {"Quote", "'"},
    {"Backquote", "`"},
    {"Backslash", "\\"},
    {"IntlBackslash", "\\"},  // beside the left shift on international keyboards
    {"Comma", ","},
    {"Period", "."},
    {"Slash", "/"},
    {"NumpadDivide", "/"},
    {"Space", "Space"},
    {"NumpadMultiply", "KpStar"},
    {"NumpadSubtract", "KpMinus"},
    {"NumpadAdd", "KpPlus"},
    // The cursor block beside the main keys.
    {"Home", "Home"},
    {"ArrowUp", "Up"},
    {"PageUp", "PgUp"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"End", "End"},
    {"ArrowDown", "Down"},
    {"PageDown", "PgDn"},
    {"Insert", "Ins"},
    {"Delete", "Del"},
};

constexpr PcKey kKeypadPoint{0x53, true};

// Keeps only the key of the press; an unknown name gives nothing.
std::optional<PcKey> named_key(std::string_view name) {
    const auto press = named_key_press(name);
    if (!press) return std::nullopt;
    return press->key;
}

// substr stops at the end of s, so a shorter s compares unequal instead of failing.
bool starts_with(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<PcKey> pc_key_for_code(std::string_view code) {
    // The length is tested first, so that code[3] exists. "KeyQ" gives "q".
    if (code.size() == 4 && starts_with(code, "Key") && code[3] >= 'A' && code[3] <= 'Z') {
        const char letter = static_cast<char>(code[3] - 'A' + 'a');
        return named_key(std::string_view(&letter, 1));
    }
    if (code.size() == 6 && starts_with(code, "Digit")) return named_key(code.substr(5));
    if (code.size() == 7 && starts_with(code, "Numpad") && code[6] >= '0' && code[6] <= '9')
        return named_key("Kp" + std::string(code.substr(6)));
    if (code == "NumpadDecimal") return kKeypadPoint;
    // F1 to F9 and F10 only; F11 falls through to the table, is not there and gives nothing.
    if ((code.size() == 2 || code == "F10") && code[0] == 'F' && code[1] >= '1' && code[1] <= '9')
        return named_key(code);
    for (const CodeKey& k : kCodeKeys) {
        if (code == k.code) return named_key(k.name);
    }
    return std::nullopt;
}

KeyModifiers pc_modifiers(std::string_view code, std::string_view key, bool shift, bool ctrl,
                          const KeyModifiers& before) {
    // A key that says nothing about a lock leaves it as last seen.
    KeyModifiers m = before;
    m.shift = shift;
    m.ctrl = ctrl;
    if (code.size() == 4 && starts_with(code, "Key") && key.size() == 1) {
        const bool capital = key[0] >= 'A' && key[0] <= 'Z';
        const bool small = key[0] >= 'a' && key[0] <= 'z';
        // Shift reverses Caps Lock: "A" without Shift means it is on, "A" with Shift means it is
        // off.
        if (capital || small) m.caps_lock = capital != shift;
    }
    if (code.size() == 7 && starts_with(code, "Numpad") && code[6] >= '0' && code[6] <= '9') {
        const bool digit = key.size() == 1 && key[0] >= '0' && key[0] <= '9';
        // The same for the keypad: "7" without Shift means Num Lock is on, "Home" without Shift
        // means it is off.
        m.num_lock = digit != shift;
    }
    return m;
}
