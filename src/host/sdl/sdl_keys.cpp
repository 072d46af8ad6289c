/*
 * Translates SDL's physical key positions and modifier state into the PC's scan codes and shift
 * flags. Letters, digits and function keys are computed from their place in SDL's contiguous
 * scancode runs, and the rest are looked up in a table; a key found in neither has no PC key.
 * Nothing here keeps state, so the two functions can be called in any order.
 */
#include "host/sdl/sdl_keys.h"

#include <array>

namespace {

struct Mapping {
    SDL_Scancode scancode;
    PcKey key;
};

// The second value is true only for keypad keys that share 0x47 to 0x53 with the cursor block or
// stand among them: Home and keypad 7 both give 0x47, and only this flag tells them apart. Keypad
// Enter, divide and multiply go without it.
constexpr Mapping kMappings[] = {
    {SDL_SCANCODE_ESCAPE, {0x01}},
    {SDL_SCANCODE_MINUS, {0x0C}},
    {SDL_SCANCODE_EQUALS, {0x0D}},
    {SDL_SCANCODE_BACKSPACE, {0x0E}},
    {SDL_SCANCODE_TAB, {0x0F}},
    {SDL_SCANCODE_LEFTBRACKET, {0x1A}},
    {SDL_SCANCODE_RIGHTBRACKET, {0x1B}},
    {SDL_SCANCODE_RETURN, {0x1C}},
    {SDL_SCANCODE_SEMICOLON, {0x27}},
    {SDL_SCANCODE_APOSTROPHE, {0x28}},
    {SDL_SCANCODE_GRAVE, {0x29}},
    {SDL_SCANCODE_BACKSLASH, {0x2B}},
    {SDL_SCANCODE_NONUSBACKSLASH, {0x2B}},
    {SDL_SCANCODE_COMMA, {0x33}},
    {SDL_SCANCODE_PERIOD, {0x34}},
    {SDL_SCANCODE_SLASH, {0x35}},
    {SDL_SCANCODE_SPACE, {0x39}},
    {SDL_SCANCODE_KP_MULTIPLY, {0x37}},
    {SDL_SCANCODE_KP_ENTER, {0x1C}},
    {SDL_SCANCODE_KP_DIVIDE, {0x35}},
    // The cursor block beside the main keys.
    {SDL_SCANCODE_HOME, {0x47}},
    {SDL_SCANCODE_UP, {0x48}},
    {SDL_SCANCODE_PAGEUP, {0x49}},
    {SDL_SCANCODE_LEFT, {0x4B}},
    {SDL_SCANCODE_RIGHT, {0x4D}},
    {SDL_SCANCODE_END, {0x4F}},
    {SDL_SCANCODE_DOWN, {0x50}},
    {SDL_SCANCODE_PAGEDOWN, {0x51}},
    {SDL_SCANCODE_INSERT, {0x52}},
    {SDL_SCANCODE_DELETE, {0x53}},
    // The numeric keypad.
    {SDL_SCANCODE_KP_7, {0x47, true}},
    {SDL_SCANCODE_KP_8, {0x48, true}},
    {SDL_SCANCODE_KP_9, {0x49, true}},
    {SDL_SCANCODE_KP_MINUS, {0x4A, true}},
    {SDL_SCANCODE_KP_4, {0x4B, true}},
    {SDL_SCANCODE_KP_5, {0x4C, true}},
    {SDL_SCANCODE_KP_6, {0x4D, true}},
    {SDL_SCANCODE_KP_PLUS, {0x4E, true}},
    {SDL_SCANCODE_KP_1, {0x4F, true}},
    {SDL_SCANCODE_KP_2, {0x50, true}},
    {SDL_SCANCODE_KP_3, {0x51, true}},
    {SDL_SCANCODE_KP_0, {0x52, true}},
    {SDL_SCANCODE_KP_PERIOD, {0x53, true}},
};

// The letters' scan codes in the order of SDL's scancodes A..Z.
constexpr std::array<uint8_t, 26> kLetters = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                              0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                              0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

}  // namespace

std::optional<PcKey> pc_key_for(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return PcKey{kLetters[sc - SDL_SCANCODE_A]};
    // SDL orders the digits 1 to 9 and then 0, as the PC does: key 0 lies nine after key 1 and
    // gives 0x02 + 9 = 0x0B.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0)
        return PcKey{static_cast<uint8_t>(0x02 + sc - SDL_SCANCODE_1)};
    // F1 gives 0x3B and F10 gives 0x44. F11 and F12 lie outside this run and the table, so they
    // end as no key.
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
        return PcKey{static_cast<uint8_t>(0x3B + sc - SDL_SCANCODE_F1)};
    for (const Mapping& m : kMappings) {
        if (m.scancode == sc) return m.key;
    }
    // Shift, Ctrl and Alt also end here; the first two reach the PC's side through pc_modifiers()
    // instead.
    return std::nullopt;
}

// Each KMOD_SHIFT and KMOD_CTRL mask covers the left and right key, so either one sets the flag.
// Alt is not carried over.
KeyModifiers pc_modifiers(SDL_Keymod mod) {
    KeyModifiers m;
    m.shift = (mod & KMOD_SHIFT) != 0;
    m.ctrl = (mod & KMOD_CTRL) != 0;
    m.caps_lock = (mod & KMOD_CAPS) != 0;
    m.num_lock = (mod & KMOD_NUM) != 0;
    return m;
}
