// What damage does over time: smoke from damaged aircraft, balloons burning down, and the burning and
// falling of a destroyed object until it is counted as a kill or a loss.
#pragma once

struct Game;

// Once per frame, from the view's object pass after the draw list is complete (its changes show next
// frame). The player's aircraft smokes at life 64 or less. Of the other objects, a damaged one (life 33..64)
// smokes and a damaged balloon loses 3 life a frame; a burning one (life 1..32) drifts toward -x with the
// picture of its burning stage and, on its last frame, counts in mission_kills and pilot_kills (the other
// side), or friendly_lost (the player's own), and in balloons_destroyed if it was a balloon.
void burning_step(Game& g);
