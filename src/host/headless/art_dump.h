// `aerodrome --dump-art DIR`: every built-in picture and every picture file of the current directory as
// PNG contact sheets, once in the CGA and once in the EGA palette, anchors marked, for review.
#pragma once

#include <filesystem>

// Returns 0, or 1 after a message on stderr when DIR cannot be made or a sheet cannot be written.
// A picture file missing from the current directory is reported and left out.
int dump_art(const std::filesystem::path& dir);
