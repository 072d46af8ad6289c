// The mission's frame loop: one frame after another in a fixed order, and the ways out of it.
#pragma once

#include <cstdint>

struct Game;

// What a frame leaves the loop to do.
enum class FrameEnd : uint8_t {
    kFlyOn,       // the next frame follows
    kBackToMenu,  // the mission is over (booked after a crash or its countdown, or abandoned)
};

// One frame. Esc answered Y leaves the program through exit_to_dos.
FrameEnd run_frame(Game& g);

// The frame's stages, in the order run_frame runs them (the benchmark runs all but the picture).
// Clock, one key with its questions, joystick, bank and pitch, view keys.
FrameEnd read_frame_controls(Game& g);
// The flight model and the two endings it hands over to (a crash, a finished countdown), then
// everything else that moves.
FrameEnd simulate_frame(Game& g);
// The view; then fires and smoke move on for the next frame; the presentation and the MISSION OVER
// banner behind it.
void draw_frame(Game& g);
// Fire released, the mission-over checks, and the front told that a frame is done.
void finish_frame(Game& g);
