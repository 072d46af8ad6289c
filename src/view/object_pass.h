// The per-frame object pass: the camera, the walk over every world table with its range tests, the
// recycling of far objects, the cloud and collision tests, projection into the draw list, and the draw.
#pragma once

struct Game;

// Also raises flak_armed for a live balloon in the range box and in_cloud for a cloud around the
// viewpoint, and fogs the view window over while in_cloud is set.
void draw_objects(Game& g);
