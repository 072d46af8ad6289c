// A mission: its choice and set-up, then frames until it ends; it returns to the main menu however it ended
// (or leaves through exit_to_dos).
#pragma once

struct Game;

// After the OPTIONS screen: resets the mission's counters, lets the player pick the mission (which places
// it) and flies it frame after frame. Returns when the main menu is to be entered again.
void start_mission(Game& g);
