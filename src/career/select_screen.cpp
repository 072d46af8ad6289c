#include "career/select_screen.h"

#include "career/placeholder_screen.h"

uint8_t select_screen(Game& g) {
    return placeholder_screen(g, "SELECT PILOT");
}
