// The headless front's input script: one command a line, '#' starts a comment (at the start of a line or
// after a blank). Steps run in order whenever the program reads the keyboard and finds it empty:
//   type KEY...          types the keys, one at each such read
//   text "STRING"        types the string's characters the same way
//   shot FILE            the visible page as PNG, now
//   dump FILE            the state dump as JSON, now
//   stick X Y | stick off   joystick 1 at X, Y percent of full deflection (-100..100), or unplugged
//   button 1|2 down|up   joystick 1's buttons
//   wait N               the steps after it wait for mission frame N
//   quit                 ends the program (through its exit steps)
// Frame events, by mission frame (the first frame of the first mission is 1), whatever the steps do:
//   at N press KEY...    into the keyboard as frame N begins, so frame N reads the first
//   hold N M KEY         the key once in each of the frames N..M, as a held key's repeat
//   at N stick X Y | at N stick off | at N button B down|up   as frame N begins
//   at N shot FILE | at N dump FILE | at N quit               once frame N is done
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pc/keyboard.h"

enum class ScriptCommand { Type, Shot, Dump, Stick, StickOff, Button, Wait, Quit, Press, Hold };

struct ScriptStep {
    ScriptCommand command = ScriptCommand::Type;
    int line = 0;
    std::vector<KeyStroke> keys;   // type, text, press, hold
    std::filesystem::path file;    // shot, dump
    int stick_x = 0, stick_y = 0;  // percent
    int button = 1;
    bool button_down = false;
    uint64_t frame = 0;       // wait; the frame of a frame event (the first, for hold)
    uint64_t last_frame = 0;  // hold
};

struct Script {
    std::filesystem::path file;
    std::vector<ScriptStep> steps;         // in order, at the program's empty keyboard reads
    std::vector<ScriptStep> frame_events;  // by mission frame
};

// Parses the text of a script; on the first mistake returns false with "FILE:LINE: what is wrong".
// Relative file names in it are taken from the current directory.
bool parse_script(std::string_view text, const std::filesystem::path& name, Script& script,
                  std::string& error);
// Reads the file (a regular file or a stream, at most kMaxInputFileBytes) and parses it.
bool load_script(const std::filesystem::path& file, Script& script, std::string& error);
// "FILE:LINE" of a step, for messages.
std::string script_place(const Script& script, const ScriptStep& step);
