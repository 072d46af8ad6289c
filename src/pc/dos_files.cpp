#include "pc/dos_files.h"

DosFiles::~DosFiles() {
    for (std::FILE*& file : open_) {
        if (file) std::fclose(file);
        file = nullptr;
    }
}
