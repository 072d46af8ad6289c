// What the window's title says: the game's name, "paused" while the game is held, and a short message
// (a screenshot's name, the volume) for a few seconds or a notice that stays (a file that cannot be opened
// or saved). Every front's title goes through here, so that its messages never fight over it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class WindowTitle {
  public:
    static constexpr uint64_t kFlashNs = 3'000'000'000;

    void set_paused(bool paused) { paused_ = paused; }
    // Shown until now_ns + kFlashNs (a newer message takes its place).
    void flash(std::string message, uint64_t now_ns);
    // Shown until replaced or cleared with an empty message.
    void set_notice(std::string message) { notice_ = std::move(message); }

    std::string text(uint64_t now_ns) const;
    // When the text changes by itself (a flashed message ends).
    std::optional<uint64_t> next_change_ns(uint64_t now_ns) const;

  private:
    bool paused_ = false;
    std::string flash_;
    uint64_t flash_end_ns_ = 0;
    std::string notice_;
};
