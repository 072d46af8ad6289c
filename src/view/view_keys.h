// The keys that change the cockpit or outside view, once per mission frame.
#pragma once

struct Game;

// The view and quit keys F1..F4 and F10 of the latest read: F1 faces forward in the cockpit, F2..F4 go
// outside at three distances (the screen cleared in black), F10 asks to quit the mission.
void handle_function_keys(Game& g);
