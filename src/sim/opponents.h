// The behaviour of armed aircraft of both sides: the target search, the shots and the steering.
#pragma once

struct Game;

// Once per frame after move_objects, unless in_cloud is set. Walks object_table from slot 1. Balloons
// and unarmed objects only settle their pitch (a damaged one sinks). Every armed one searches all live
// objects of the other side, the player's own record included, fires fire_enemy_gun once at each target
// within 512 units and inside its cone (bearing within 12, elevation within 16), and rolls and pitches
// toward the nearest; a skill-0 pilot steers on even frames only.
void steer_opponents(Game& g);
