// What went wrong with one of the game's files, for the player: which file, where it was looked for and
// why. The game itself only shows its insert-disk prompt; the fronts print this and name the file in the
// window's title.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct FileTrouble {
    enum class Action { read, save };
    // Not an errno: the name is taken by a folder, a FIFO or a device, which the game never opens.
    static constexpr int kNotRegularFile = -1;

    Action action = Action::read;
    std::string name;                           // as the game names it
    std::vector<std::filesystem::path> places;  // the folders looked in, or the file itself
    int error = 0;                              // errno, or kNotRegularFile
    bool old_file_kept = true;                  // a save: the file is as it was before it

    bool operator==(const FileTrouble&) const = default;
};

// One line such as "PILOTS.LST cannot be saved: disk full (in /home/p/.local/share/aerodrome); PILOTS.LST
// is left as it was" or "TITLE.SCN cannot be read: missing (looked in /home/p/..., /usr/share/aerodrome)".
std::string file_trouble_text(const FileTrouble& trouble);
// Short, for a window title: "PILOTS.LST cannot be saved".
std::string file_trouble_title(const FileTrouble& trouble);
