/*
 * Drives a virtual SDL joystick and reads the result back through the emulated game port. Stick
 * positions come out as the number of port reads before an axis bit drops, and buttons as bits 4
 * and 5. The values travel from SDL into the port when update is called, so each case sets the
 * device first, then updates, then reads.
 */
#include "host/sdl/sdl_gamepad.h"

#include <gtest/gtest.h>

#include "host/common/period_machine.h"
#include "pc/game_port.h"

namespace {

// Port reads until the axis's one-shot bit drops (the limit when it never does).
int reads_until_drop(GamePort& port, int axis) {
    // The trigger starts the one-shots anew; without it a second measurement would find the bit
    // already down.
    port.trigger();
    int n = 0;
    while ((port.read() & (1 << axis)) && n < 100000) ++n;
    // The read that finds the bit low is not counted; 100000 therefore means it never dropped.
    return n;
}

}  // namespace

TEST(SdlGamepad, TheFirstTwoAxesAndButtonsBecomeJoystickOne) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    GamePort port;
    {
        // The inner block destroys the gamepad before SDL's joystick subsystems are shut down
        // below.
        SdlGamepad gamepad;
        gamepad.update(port);
        EXPECT_EQ(reads_until_drop(port, 0), 100000);  // nothing plugged in: no joystick
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 2, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* stick = SDL_JoystickOpen(index);
        ASSERT_NE(stick, nullptr) << SDL_GetError();
        SDL_Event added{};
        added.type = SDL_JOYDEVICEADDED;
        // The event is handed over directly, so the test needs no event loop.
        gamepad.handle(added);

        struct Case {
            Sint16 x, y;
            bool button_a, button_b;
            int reads_x, reads_y;
            uint8_t buttons;  // bits 4 and 5 of the port: 0 while pressed
        };
        using namespace period_machine;
        // Half deflection moves half the range: -16384 of 32768 gives kStickCentre - kStickRange /
        // 2. The first button alone clears bit 4, which leaves 0x20 of 0x30.
        const Case cases[] = {
            {0, 0, false, false, kStickCentre, kStickCentre, 0x30},
            {32767, -32768, true, false, kStickCentre + kStickRange, kStickCentre - kStickRange, 0x20},
            {-16384, 16384, false, true, kStickCentre - kStickRange / 2, kStickCentre + kStickRange / 2,
             0x10},
        };
        for (const Case& c : cases) {
            SDL_JoystickSetVirtualAxis(stick, 0, c.x);
            SDL_JoystickSetVirtualAxis(stick, 1, c.y);
            SDL_JoystickSetVirtualButton(stick, 0, c.button_a);
            SDL_JoystickSetVirtualButton(stick, 1, c.button_b);
            // SDL takes over the virtual values only at this update, so it must come before the
            // gamepad's own.
            SDL_JoystickUpdate();
            gamepad.update(port);
            EXPECT_EQ(reads_until_drop(port, 0), c.reads_x) << c.x;
            EXPECT_EQ(reads_until_drop(port, 1), c.reads_y) << c.y;
            EXPECT_EQ(port.read() & 0x30, c.buttons) << c.x;
        }
        SDL_JoystickClose(stick);
        SDL_JoystickDetachVirtual(index);
        SDL_Event removed{};
        removed.type = SDL_JOYDEVICEREMOVED;
        gamepad.handle(removed);
        // The port keeps its last state until it is updated, so the removal is followed by one
        // more update.
        gamepad.update(port);
        EXPECT_EQ(reads_until_drop(port, 0), 100000);  // unplugged again
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}
