// Filling the trigonometry caches from the player's, the view's and the current object's angles.
#pragma once

#include "math/angle.h"

struct Game;
struct TrigCache;

void fill_trig(TrigCache& cache, Angle8 heading, Angle8 roll, Angle8 pitch);

// view_trig from heading, roll and pitch of the player.
void trig_of_player(Game& g);
// view_trig from heading + look_angle, view_roll and view_pitch.
void trig_of_view(Game& g);
// object_trig from obj_heading, obj_roll and obj_pitch.
void trig_of_object(Game& g);
