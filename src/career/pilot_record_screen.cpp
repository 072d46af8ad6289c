#include "career/pilot_record_screen.h"

#include "career/placeholder_screen.h"

uint8_t pilot_record_screen(Game& g) {
    return placeholder_screen(g, "VIEW PILOT RECORD");
}
