// The cursor and keypad keys (or the joystick's codes) as bank and pitch of the player's aircraft.
#pragma once

struct Game;

// Banks and pitches by nav_scan, then turns the aircraft over when its pitch has passed the vertical.
void apply_flight_keys(Game& g);
