// A gamepad or joystick of the host as joystick 1 on the game port.
#pragma once

#include <optional>

class GamePort;

struct JoystickInput {
    double x = 0, y = 0;  // -1 .. 1, as the first two axes read
    bool button1 = false, button2 = false;
};

// Puts the stick's position and buttons on the port; with nothing plugged in the port reads as no
// joystick.
void put_joystick(GamePort& port, const std::optional<JoystickInput>& input);
