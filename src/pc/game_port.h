// The game port at 201h: four one-shot axis bits that read 1 until a time proportional to the stick's
// position has passed (here counted in port reads), and four buttons that read 0 while pressed.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

class GamePort {
  public:
    // Axis 0/1 stick 1 X/Y, 2/3 stick 2 X/Y: the number of reads the one-shot stays 1; 0 = nothing connected.
    void set_axis(int axis, uint16_t reads);
    // Button 0/1 stick 1, 2/3 stick 2.
    void set_button(int button, bool pressed);
    // What the front last set (0..3 each).
    uint16_t axis(int axis) const { return axis_[static_cast<size_t>(axis)].load(); }
    bool pressed(int button) const { return pressed_[static_cast<size_t>(button)].load(); }
    void trigger();  // a write to 201h
    uint8_t read();  // a read of 201h; each read lets time run on by one step

  private:
    std::array<std::atomic<uint16_t>, 4> axis_{};
    std::array<std::atomic<bool>, 4> pressed_{};
    std::array<uint32_t, 4> remaining_{};
};
