/*
 * Hands the game port the first two axes and buttons of the first connected gamepad that has them,
 * or an empty input when none does.
 */
#include "host/web/web_gamepad.h"

#include <emscripten/html5.h>

#include "host/common/joystick_input.h"

void update_gamepad(GamePort& port) {
    std::optional<JoystickInput> input;
    // The status calls below read from this sample, so it has to come first.
    if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
        const int count = emscripten_get_num_gamepads();
        for (int i = 0; i < count && !input; ++i) {
            EmscriptenGamepadEvent pad{};
            if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS) continue;
            if (!pad.connected || pad.numAxes < 2 || pad.numButtons < 2) continue;
            input =
                JoystickInput{pad.axis[0], pad.axis[1], pad.digitalButton[0] != 0, pad.digitalButton[1] != 0};
        }
    }
    put_joystick(port, input);
}
