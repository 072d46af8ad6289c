// A gamepad (or, failing a known layout, any joystick) as joystick 1 on the game port: the left stick
// (or the first two axes) as the X and Y readings around their centre, the first two buttons as its
// buttons. With nothing plugged in the port reads as no joystick.
#pragma once

#include <SDL.h>

class GamePort;

class SdlGamepad {
  public:
    SdlGamepad() = default;
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;
    ~SdlGamepad();

    // Device added and removed events.
    void handle(const SDL_Event& event);
    // Puts the device's present position and buttons on the port.
    void update(GamePort& port) const;

  private:
    void open_first();
    void close();

    SDL_GameController* controller_ = nullptr;
    SDL_Joystick* joystick_ = nullptr;  // a device without a known layout
};
