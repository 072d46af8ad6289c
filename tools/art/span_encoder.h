// Turns a drawn canvas into the game's two span formats: the span image (offsets from an anchor, signed
// bytes) and the picture file (absolute columns, 16-bit). Both need a span on every row they cover and
// never a control byte equal to the end mark AAh.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art/canvas.h"

namespace art {

inline constexpr uint8_t kEndMark = 0xAA;

// The span image of every non-empty cell, anchored at (anchor_x, anchor_y). Throws ArtError naming the
// picture when a row inside it is empty, an offset leaves the signed-byte range, or a row cannot start
// with a control byte other than AAh.
std::vector<uint8_t> encode_span_image(const Canvas& canvas, int anchor_x, int anchor_y,
                                       const std::string& name);

// The picture file for rows start_row..canvas.bottom(): its first span lies on the start row (no row
// step), each later row begins with a row step. Every row must hold at least one cell.
std::vector<uint8_t> encode_picture_file(const Canvas& canvas, int start_row, const std::string& name);

}  // namespace art
