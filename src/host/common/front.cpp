/*
 * Prints a file trouble on stderr and shows its title, empty when there is none.
 */
#include "host/common/front.h"

#include <iostream>

#include "pc/file_trouble.h"

void Front::file_trouble(Pc&, const FileTrouble* trouble) {
    if (trouble) std::cerr << "aerodrome: " << file_trouble_text(*trouble) << "\n";
    show_trouble(trouble ? file_trouble_title(*trouble) : "");
}
