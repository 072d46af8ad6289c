// The card of keys that F11 lays over the picture (in the front's own image: the PC's screen is untouched).
#pragma once

class Pc;
struct ScreenImage;

// Draws the card, in the PC's own font, centred over the picture in `image`.
void draw_key_card(const Pc& pc, ScreenImage& image);
