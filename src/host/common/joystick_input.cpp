/*
 * Copies the host's stick to axes and buttons 0 and 1; without input the axes get 0 and the
 * buttons are up.
 */
#include "host/common/joystick_input.h"

#include "host/common/period_machine.h"
#include "pc/game_port.h"

void put_joystick(GamePort& port, const std::optional<JoystickInput>& input) {
    using period_machine::stick_reading;
    port.set_axis(0, input ? stick_reading(input->x) : 0);
    port.set_axis(1, input ? stick_reading(input->y) : 0);
    port.set_button(0, input && input->button1);
    port.set_button(1, input && input->button2);
}
