/*
 * Turns a key's position and the modifiers of the moment into a character and scan code pair, and
 * key names into positions. key_stroke() picks the rule for the keypad, function keys, cursor
 * block or main block by scan code. The functions that take names split them with key_of_name()
 * into a key and the shift it asks for; named_key_stroke() then goes through key_stroke() as well,
 * so a script's keys follow the same rules as pressed ones. The tables are constant, so no call
 * depends on an earlier one.
 */
#include "host/common/pc_keys.h"

#include <array>
#include <cctype>
#include <string>

namespace {

struct CharacterKey {
    uint8_t normal = 0;
    uint8_t shifted = 0;
};

// The main block's characters by scan code (0 where the key types no character).
constexpr std::array<CharacterKey, 0x3A> make_character_keys() {
    std::array<CharacterKey, 0x3A> keys{};
    // Fills consecutive scan codes from first on. The loop ends at the end of normal, so shifted
    // must be at least as long.
    auto row = [&keys](uint8_t first, const char* normal, const char* shifted) {
        for (uint8_t i = 0; normal[i]; ++i) {
            keys[first + i] = {static_cast<uint8_t>(normal[i]), static_cast<uint8_t>(shifted[i])};
        }
    };
    keys[0x01] = {0x1B, 0x1B};
    row(0x02, "1234567890-=", "!@#$%^&*()_+");
    keys[0x0E] = {0x08, 0x08};
    keys[0x0F] = {0x09, 0x00};  // shift+Tab is the extended back-tab
    row(0x10, "qwertyuiop[]", "QWERTYUIOP{}");
    keys[0x1C] = {0x0D, 0x0D};
    row(0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~");
    row(0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?");
    keys[0x37] = {'*', '*'};
    keys[0x39] = {' ', ' '};
    return keys;
}
constexpr std::array<CharacterKey, 0x3A> kCharacterKeys = make_character_keys();

// The keypad's characters with NumLock on, from scan code 47h (7) to 53h (point).
constexpr char kKeypadDigits[] = "789-456+1230.";

constexpr uint8_t kF1 = 0x3B, kF10 = 0x44;
constexpr uint8_t kShiftF1 = 0x54, kCtrlF1 = 0x5E;

bool is_letter_key(const CharacterKey& k) {
    return k.normal >= 'a' && k.normal <= 'z';
}

std::optional<KeyStroke> main_block(uint8_t scan, KeyModifiers m) {
    const CharacterKey& k = kCharacterKeys[scan];
    if (k.normal == 0) return std::nullopt;
    if (m.ctrl) {
        // The low five bits turn a letter into its control code: 'c' is 63h, so Ctrl+C gives 03h.
        // Shift and Caps Lock make no difference here.
        if (is_letter_key(k)) return KeyStroke{static_cast<uint8_t>(k.normal & 0x1F), scan};
        return std::nullopt;
    }
    bool shifted = m.shift;
    // Caps Lock reverses shift for letters alone: with both on, the a key types 'a', while the 1
    // key still types '!'.
    if (is_letter_key(k) && m.caps_lock) shifted = !shifted;
    const uint8_t c = shifted ? k.shifted : k.normal;
    // Shift+Tab comes here: character 0 with scan code 0Fh, which is a stroke, unlike the nullopt
    // of a key that types nothing.
    if (c == 0) return KeyStroke{0, scan};
    return KeyStroke{c, scan};
}

std::optional<KeyStroke> keypad(uint8_t scan, KeyModifiers m) {
    // The caller has checked that scan is 47h to 53h; 4Bh, for example, is index 4, the digit 4.
    const char c = kKeypadDigits[scan - 0x47];
    if (c == '-' || c == '+') return KeyStroke{static_cast<uint8_t>(c), scan};
    if (m.ctrl) return std::nullopt;
    // Shift reverses NumLock, so digits come when exactly one of the two is on; otherwise the key
    // acts as a cursor key with character 0.
    if (m.num_lock != m.shift) return KeyStroke{static_cast<uint8_t>(c), scan};
    if (scan == 0x4C) return std::nullopt;  // the centre key has no code of its own
    return KeyStroke{0, scan};
}

struct NamedKey {
    const char* name;
    PcKey key;
};
constexpr NamedKey kNamedKeys[] = {
    {"esc", {0x01, false}},       {"enter", {0x1C, false}}, {"space", {0x39, false}},
    {"backspace", {0x0E, false}}, {"tab", {0x0F, false}},   {"up", {0x48, false}},
    {"down", {0x50, false}},      {"left", {0x4B, false}},  {"right", {0x4D, false}},
    {"home", {0x47, false}},      {"end", {0x4F, false}},   {"pgup", {0x49, false}},
    {"pgdn", {0x51, false}},      {"ins", {0x52, false}},   {"del", {0x53, false}},
    {"kpminus", {0x4A, true}},    {"kpplus", {0x4E, true}}, {"kpstar", {0x37, false}},
    {"kp0", {0x52, true}},        {"kp1", {0x4F, true}},    {"kp2", {0x50, true}},
    {"kp3", {0x51, true}},        {"kp4", {0x4B, true}},    {"kp5", {0x4C, true}},
    {"kp6", {0x4D, true}},        {"kp7", {0x47, true}},    {"kp8", {0x48, true}},
    {"kp9", {0x49, true}},
};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A name without modifiers: the key, and whether the name asks for shift itself (a capital letter).
std::optional<std::pair<PcKey, bool>> key_of_name(std::string_view name) {
    if (name.size() == 1) {
        const auto c = static_cast<uint8_t>(name[0]);
        // Keeps out control characters, which the table also holds for Esc, Backspace and Tab, and
        // zero, which would match its empty entries. Space is refused too and goes by its name.
        if (c < 0x21 || c > 0x7E) return std::nullopt;
        // The lowest scan code wins, so "*" is found as shift with the 8 key (09h), not as key
        // 37h, which "KpStar" names.
        for (uint8_t scan = 0; scan < kCharacterKeys.size(); ++scan) {
            const CharacterKey& k = kCharacterKeys[scan];
            if (k.normal == c) return std::pair{PcKey{scan, false}, false};
            if (k.shifted == c) return std::pair{PcKey{scan, false}, true};
        }
        return std::nullopt;
    }
    const std::string n = lower(name);
    if (n.size() >= 2 && n[0] == 'f') {
        const std::string digits = n.substr(1);
        if (digits == "10") return std::pair{PcKey{kF10, false}, false};
        if (digits.size() == 1 && digits[0] >= '1' && digits[0] <= '9') {
            return std::pair{PcKey{static_cast<uint8_t>(kF1 + digits[0] - '1'), false}, false};
        }
    }
    for (const NamedKey& k : kNamedKeys) {
        if (n == k.name) return std::pair{k.key, false};
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeyStroke> key_stroke(PcKey key, KeyModifiers m) {
    const uint8_t scan = key.scan;
    // Must come before the cursor block's test, since both use the same scan codes.
    if (key.keypad && scan >= 0x47 && scan <= 0x53) return keypad(scan, m);
    if (scan >= kF1 && scan <= kF10) {
        const uint8_t base = m.ctrl ? kCtrlF1 : m.shift ? kShiftF1 : kF1;
        // Ctrl+F3 gives 5Eh + 3Dh - 3Bh = 60h. Ctrl wins when shift is down too.
        return KeyStroke{0, static_cast<uint8_t>(base + scan - kF1)};
    }
    if (scan >= 0x47 && scan <= 0x53) {  // the cursor block beside the main keys
        // These three codes are minus, centre and plus, which exist on the keypad alone.
        if (scan == 0x4A || scan == 0x4C || scan == 0x4E) return std::nullopt;
        if (m.ctrl) return std::nullopt;
        return KeyStroke{0, scan};
    }
    if (scan < kCharacterKeys.size()) return main_block(scan, m);
    return std::nullopt;
}

std::optional<KeyStroke> named_key_stroke(std::string_view name) {
    KeyModifiers m;
    // Prefixes may come in either order. The size tests demand something after the prefix, so
    // "Shift++" leaves "+" as the key.
    for (;;) {
        const std::string n = lower(name.substr(0, 6));
        if (name.size() > 6 && n == "shift+") {
            m.shift = true;
            name.remove_prefix(6);
        } else if (name.size() > 5 && n.substr(0, 5) == "ctrl+") {
            m.ctrl = true;
            name.remove_prefix(5);
        } else {
            break;
        }
    }
    const auto key = key_of_name(name);
    if (!key) return std::nullopt;
    if (key->second) m.shift = true;
    // With "Shift+Kp7" the shift cancels this NumLock, and the stroke is character 0 with scan
    // code 47h.
    m.num_lock = key->first.keypad;  // Kp names are the keypad's digits
    return key_stroke(key->first, m);
}

std::optional<PcKeyPress> named_key_press(std::string_view name) {
    const auto key = key_of_name(name);
    if (!key) return std::nullopt;
    // The shift and NumLock are handed back beside the key, not applied here.
    return PcKeyPress{key->first, key->second, key->first.keypad};
}

std::optional<KeyStroke> character_key_stroke(char c) {
    if (c == ' ') return KeyStroke{' ', 0x39};
    return named_key_stroke(std::string_view(&c, 1));
}
