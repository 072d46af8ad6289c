// The page the program runs in: its canvas, the player's files in the browser's storage, and the turns the
// program gives the browser. Both browser fronts show the game through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/common/screen_image.h"

class WebPage {
  public:
    // A busy program gives the browser a turn at least this often, so the page draws and takes its events.
    static constexpr uint64_t kTurnEveryNs = 16'000'000;
    // How often the game directory is looked at for files the game has written.
    static constexpr uint64_t kFileCheckNs = 200'000'000;

    // The game directory: the browser's storage holds it (mounted by the page before the program starts).
    explicit WebPage(std::filesystem::path game_dir);

    // Puts the starting files (the picture files and the empty lists, built into the program) into the
    // game directory: a picture file whenever it differs, a list only when the player has none.
    bool install_starting_files(std::string& error);
    // Draws the image on the page's canvas.
    void show(const ScreenImage& image);
    // Keeps what the canvas shows now under this name, for the browser test to read back.
    void keep_shot(const std::string& name);
    // Writes the game directory to the browser's storage when a file in it has changed.
    void save_changed_files(uint64_t now_ns);
    // Lets the browser run for about `ms` milliseconds (0: one turn) and the program go on after.
    void sleep_ms(int ms);
    // Whether the browser's last turn is longer ago than kTurnEveryNs; and a turn for it if so.
    bool turn_due(uint64_t now_ns) const { return now_ns - last_turn_ns_ >= kTurnEveryNs; }
    void take_turn_if_due(uint64_t now_ns) {
        if (turn_due(now_ns)) sleep_ms(0);
    }

  private:
    std::vector<std::string> directory_listing() const;

    std::filesystem::path game_dir_;
    std::vector<uint32_t> rgba_;
    std::vector<std::string> saved_listing_;
    uint64_t last_file_check_ns_ = 0;
    uint64_t last_turn_ns_ = 0;
};

// The program has ended with this status: the page saves the game directory once more and says so.
void page_program_ended(int status);
