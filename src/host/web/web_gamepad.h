// The first gamepad the browser shows (it shows one only after a button on it was pressed) as joystick 1
// on the game port: its first two axes (the left stick) and first two buttons.
#pragma once

class GamePort;

// Reads the browser's gamepads now and puts the first one on the port (or nothing plugged in).
void update_gamepad(GamePort& port);
