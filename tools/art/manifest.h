// art/pictures.txt: which source makes which picture, and where the picture goes.
//   data NAME FILE           a picture of the data area (NAME a field of DataAreaPictures, e.g. medals[2])
//   cockpit NAME FILE        a picture of the cockpit-art bank (a field of CockpitPictures)
//   bank N views MODEL       bank entry N: the 37 views of a model
//   bank N picture FILE      bank entry N: one picture
//   scene FILE.SCN SOURCE    a picture file
#pragma once

#include <string>
#include <vector>

namespace art {

struct ManifestEntry {
    std::string area;  // data, cockpit, bank, scene
    int bank = -1;
    bool views = false;
    std::string name;
    std::string source;
    std::string where;  // file and line, for messages
};

std::vector<ManifestEntry> read_manifest(const std::string& path);

}  // namespace art
