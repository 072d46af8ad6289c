/*
 * Keeps at most one SDL device open, a game controller or else a plain joystick, and turns its
 * present state into a reading for the game port. Added and removed events decide which device is
 * open; update() asks SDL for axes and buttons at each call and keeps nothing between calls.
 */
#include "host/sdl/sdl_gamepad.h"

#include "host/common/joystick_input.h"

namespace {
// SDL axes run from -32768 to 32767, so full right or down gives exactly 1.0 and full left or up
// about -1.00003.
double deflection(Sint16 value) {
    return value / 32767.0;
}
}  // namespace

SdlGamepad::~SdlGamepad() {
    close();
}

void SdlGamepad::close() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (joystick_) SDL_JoystickClose(joystick_);
    controller_ = nullptr;
    joystick_ = nullptr;
}

void SdlGamepad::open_first() {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_ && !joystick_; ++i) {
        if (SDL_IsGameController(i)) {
            controller_ = SDL_GameControllerOpen(i);
        } else {
            joystick_ = SDL_JoystickOpen(i);
            // update() reads axes 0 and 1, so a device with fewer is closed again and the search
            // goes on to the next.
            if (joystick_ && SDL_JoystickNumAxes(joystick_) < 2) {
                SDL_JoystickClose(joystick_);
                joystick_ = nullptr;
            }
        }
    }
}

void SdlGamepad::handle(const SDL_Event& e) {
    if (e.type == SDL_JOYDEVICEADDED || e.type == SDL_CONTROLLERDEVICEADDED) {
        // One gamepad can raise both kinds of added event; the second finds a device open and
        // changes nothing.
        if (!controller_ && !joystick_) open_first();
    } else if (e.type == SDL_JOYDEVICEREMOVED || e.type == SDL_CONTROLLERDEVICEREMOVED) {
        // The event's own device id is not looked at: the open device is asked whether it is still
        // attached, so unplugging another one leaves it in use.
        const bool ours = (controller_ && !SDL_GameControllerGetAttached(controller_)) ||
                          (joystick_ && !SDL_JoystickGetAttached(joystick_));
        if (ours) {
            close();
            open_first();
        }
    }
}

void SdlGamepad::update(GamePort& port) const {
    std::optional<JoystickInput> input;
    if (controller_) {
        input = JoystickInput{deflection(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX)),
                              deflection(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY)),
                              SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_A) != 0,
                              SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_B) != 0};
    } else if (joystick_) {
        input = JoystickInput{
            deflection(SDL_JoystickGetAxis(joystick_, 0)), deflection(SDL_JoystickGetAxis(joystick_, 1)),
            SDL_JoystickGetButton(joystick_, 0) != 0, SDL_JoystickGetButton(joystick_, 1) != 0};
    }
    // With no device open, the input is still empty here and is passed on as such.
    put_joystick(port, input);
}
