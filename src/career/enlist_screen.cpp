#include "career/enlist_screen.h"

#include "career/placeholder_screen.h"

uint8_t enlist_screen(Game& g) {
    return placeholder_screen(g, "ENLIST NEW PILOT");
}
