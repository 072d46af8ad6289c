/*
 * Checks pc_key_for, which turns an SDL scancode into an optional PC scan code with a keypad flag.
 * A table covers keys from across the keyboard, and two keys must give no value at all.
 */
#include "host/sdl/sdl_keys.h"

#include <gtest/gtest.h>

TEST(SdlKeys, KeysByPositionGiveThePcsScanCodes) {
    struct Case {
        SDL_Scancode scancode;
        uint8_t scan;
        bool keypad;
    };
    // The flag matters where two keys share a code: Home and keypad 7 both give 0x47, and Delete
    // and the keypad period both give 0x53.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01, false},   {SDL_SCANCODE_1, 0x02, false},
        {SDL_SCANCODE_0, 0x0B, false},        {SDL_SCANCODE_MINUS, 0x0C, false},
        {SDL_SCANCODE_EQUALS, 0x0D, false},   {SDL_SCANCODE_Q, 0x10, false},
        {SDL_SCANCODE_W, 0x11, false},        {SDL_SCANCODE_LEFTBRACKET, 0x1A, false},
        {SDL_SCANCODE_RETURN, 0x1C, false},   {SDL_SCANCODE_A, 0x1E, false},
        {SDL_SCANCODE_Z, 0x2C, false},        {SDL_SCANCODE_M, 0x32, false},
        {SDL_SCANCODE_SPACE, 0x39, false},    {SDL_SCANCODE_F1, 0x3B, false},
        {SDL_SCANCODE_F10, 0x44, false},      {SDL_SCANCODE_HOME, 0x47, false},
        {SDL_SCANCODE_UP, 0x48, false},       {SDL_SCANCODE_PAGEDOWN, 0x51, false},
        {SDL_SCANCODE_DELETE, 0x53, false},   {SDL_SCANCODE_KP_7, 0x47, true},
        {SDL_SCANCODE_KP_5, 0x4C, true},      {SDL_SCANCODE_KP_PLUS, 0x4E, true},
        {SDL_SCANCODE_KP_PERIOD, 0x53, true},
    };
    for (const Case& c : cases) {
        const auto key = pc_key_for(c.scancode);
        // Stops the test here, since the lines below dereference the optional.
        ASSERT_TRUE(key.has_value()) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(key->scan, c.scan) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(key->keypad, c.keypad) << SDL_GetScancodeName(c.scancode);
    }
    // An empty optional, not a scan code of 0, marks a key without a PC counterpart.
    EXPECT_FALSE(pc_key_for(SDL_SCANCODE_F11).has_value());
    EXPECT_FALSE(pc_key_for(SDL_SCANCODE_LSHIFT).has_value());
}
