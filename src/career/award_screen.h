// The award screen: the medal, the citation and the pilot's name, held for nine seconds.
#pragma once

struct Game;
struct Medal;

// Draws the award of `medal` to the current pilot, presents it and waits nine seconds; no key is read.
void award_screen(Game& g, const Medal& medal);
