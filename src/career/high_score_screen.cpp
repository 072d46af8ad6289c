#include "career/high_score_screen.h"

#include "career/placeholder_screen.h"

uint8_t high_score_screen(Game& g) {
    return placeholder_screen(g, "VIEW HIGH SCORES");
}
