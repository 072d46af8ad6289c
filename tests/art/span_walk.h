// Reads a span image the way the drawers do, for checks on the compiled pictures.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/image_areas.h"

struct WalkedSpan {
    int row;  // relative to the anchor row
    int first, last;
    uint8_t control;
};

struct WalkedPicture {
    int rows_above = 0;
    std::vector<WalkedSpan> spans;
    size_t size = 0;  // bytes up to and including the end mark
    // the box the spans cover, relative to the anchor
    int left = 0, right = 0, top = 0, bottom = 0;
};

// The picture at `position` in `area`, or a description of what is wrong with its bytes.
struct WalkResult {
    std::optional<WalkedPicture> picture;
    std::string fault;
};

inline WalkResult walk_picture(uint16_t area, uint16_t position) {
    const ImageArea a = image_area_bytes(area);
    if (a.bytes == nullptr || position + 2u > a.size) return {{}, "position outside the area"};
    const std::span<const uint8_t> bytes(a.bytes + position, a.size - position);
    WalkedPicture p;
    p.rows_above = static_cast<int8_t>(bytes[0]);
    int row = -p.rows_above;
    size_t at = 2;
    for (;; at += 3) {
        if (at >= bytes.size()) return {{}, "no end mark before the end of the area"};
        const uint8_t control = bytes[at];
        if (control == 0xAA) break;
        if (at + 3 > bytes.size()) return {{}, "a span record is cut short"};
        if (p.spans.empty() && !(control & 0x80)) return {{}, "the first span does not start a row"};
        if (control & 0x80) ++row;
        const int first = static_cast<int8_t>(bytes[at + 1]), last = static_cast<int8_t>(bytes[at + 2]);
        if (first > last) return {{}, "a span runs right to left"};
        p.spans.push_back({row, first, last, control});
    }
    if (p.spans.empty()) return {{}, "no spans"};
    p.size = at + 1;
    p.left = p.right = p.spans[0].first;
    p.top = p.spans.front().row;
    p.bottom = p.spans.back().row;
    for (const WalkedSpan& s : p.spans) {
        p.left = std::min(p.left, s.first);
        p.right = std::max(p.right, s.last);
    }
    return {p, ""};
}
