// The sheets of the built-in pictures: one tile per picture, its declared extent boxed, its anchor marked.
#include <algorithm>
#include <cstring>

#include "data/art_catalogue.h"
#include "data/image_areas.h"
#include "host/headless/art_dump_parts.h"

namespace art_dump {

// The span runs to the end of the area, not to the end of the picture; readers stop at the 0xAA
// byte. An area without bytes or a position outside it gives an empty span, which reach_of() and
// ArtSheet::picture() take as nothing to draw.
std::span<const uint8_t> picture_bytes(uint16_t area, uint16_t position) {
    const ImageArea a = image_area_bytes(area);
    if (a.bytes == nullptr || position >= a.size) return {};
    return {a.bytes + position, a.size - position};
}

std::span<const uint8_t> named_picture(const char* name) {
    for (const ArtPicture& p : art_catalogue())
        if (std::strcmp(p.name, name) == 0) return picture_bytes(p.area, p.position);
    return {};
}

// Walks the records as ArtSheet::picture() does, and the two must agree or the tiles will not fit
// their pictures. Byte 0 is the height above the anchor; from byte 2 on, each record is a control
// byte, whose top bit steps down one row, and a signed left and right end. With bytes[0] = 5, a
// first record with that bit set lies on row -4.
std::optional<Reach> reach_of(std::span<const uint8_t> bytes) {
    if (bytes.size() < 3) return {};
    Reach r{999, 999, -999, -999};
    int row = -static_cast<int8_t>(bytes[0]);
    for (size_t at = 2; at + 2 < bytes.size() && bytes[at] != 0xAA; at += 3) {
        if (bytes[at] & 0x80) ++row;
        r.left = std::min<int>(r.left, static_cast<int8_t>(bytes[at + 1]));
        r.right = std::max<int>(r.right, static_cast<int8_t>(bytes[at + 2]));
        r.top = std::min(r.top, row);
        r.bottom = std::max(r.bottom, row);
    }
    // The box starts inside out (999 against -999), so a picture without records ends here with
    // nothing.
    if (r.left > r.right) return {};
    return r;
}

namespace {

// The anchor and the extent share one coordinate system, which tile_sheet() moves onto the sheet
// through the origin. The four edges count only when has_extent is set.
struct Tile {
    std::string label;
    std::span<const uint8_t> bytes;
    int anchor_x = 0, anchor_y = 0;
    bool has_extent = false;
    int left = 0, top = 0, right = 0, bottom = 0;  // the declared extent, screen coordinates
};

struct Box {
    int left, top, right, bottom;
};

// Where the tile's picture lies on the screen: its spans, its declared extent and its anchor's mark
// together (a burst hangs well below its anchor).
Box box_of(const Tile& t) {
    const std::optional<Reach> r = reach_of(t.bytes);
    // Equals the farthest point anchor_mark() draws, so the mark fits even when the picture is
    // smaller.
    constexpr int kMarkReach = 3;
    Box b{t.anchor_x - kMarkReach, t.anchor_y - kMarkReach, t.anchor_x + kMarkReach, t.anchor_y + kMarkReach};
    if (r)
        b = {std::min(b.left, t.anchor_x + r->left), std::min(b.top, t.anchor_y + r->top),
             std::max(b.right, t.anchor_x + r->right), std::max(b.bottom, t.anchor_y + r->bottom)};
    if (t.has_extent)
        b = {std::min(b.left, t.left), std::min(b.top, t.top), std::max(b.right, t.right),
             std::max(b.bottom, t.bottom)};
    return b;
}

// A label's 8 rows start 2 below the tile's top, so 12 leaves 2 rows clear under it. The margin
// has to hold the 3 pixels by which the sky spills over the box.
constexpr int kMargin = 6, kLabelHeight = 12, kSheetWidth = 1000;

// Tiles packed in rows; `sky` paints each tile's box in the sky colour, where such pictures are seen.
ArtSheet tile_sheet(bool cga, const std::vector<Tile>& tiles, bool sky, int columns = 0) {
    struct Placed {
        int x, y;
        Box box;
    };
    // Placing comes first because the sheet's size must be known before it is made; the second
    // loop draws.
    std::vector<Placed> placed;
    int x = 0, y = 0, row_height = 0, width = 0, in_row = 0;
    for (const Tile& t : tiles) {
        const Box b = box_of(t);
        // A long label can set the width: a box from -3 to 3 needs 7 + 12 = 19 pixels, but "29 g5
        // e2" needs 8 * 8 + 4 = 68.
        const int w = std::max(b.right - b.left + 1 + 2 * kMargin, static_cast<int>(t.label.size()) * 8 + 4);
        const int h = b.bottom - b.top + 1 + 2 * kMargin + kLabelHeight;
        // Without a column count, a tile wider than kSheetWidth still goes in at x = 0 and widens
        // the sheet; with a count, width plays no part.
        if ((columns == 0 && x > 0 && x + w > kSheetWidth) || (columns > 0 && in_row == columns)) {
            x = 0, y += row_height, row_height = 0, in_row = 0;
        }
        placed.push_back({x, y, b});
        x += w, ++in_row;
        row_height = std::max(row_height, h);
        width = std::max(width, x);
    }
    ArtSheet sheet(std::max(width, 8), std::max(y + row_height, 8), cga);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        const Placed& p = placed[i];
        sheet.label(p.x + 2, p.y + 2, t.label);
        // Puts the box's corner inside the margin, below the label: for a tile at x = 100 with
        // box.left = -20 the origin is 126, and the box's left edge lands on 106.
        sheet.set_origin(p.x + kMargin - p.box.left, p.y + kLabelHeight + kMargin - p.box.top);
        if (sky) sheet.fill(p.box.left - 3, p.box.top - 3, p.box.right + 3, p.box.bottom + 3, cga ? 1 : 11);
        if (t.has_extent) sheet.extent_box(t.left, t.top, t.right, t.bottom);
        sheet.picture(t.bytes, t.anchor_x, t.anchor_y);
        if (!t.bytes.empty()) sheet.anchor_mark(t.anchor_x, t.anchor_y);
    }
    return sheet;
}

std::vector<Tile> tiles_of_area(uint16_t area) {
    std::vector<Tile> tiles;
    for (const ArtPicture& p : art_catalogue())
        if (p.area == area)
            tiles.push_back({p.name, picture_bytes(p.area, p.position), p.anchor_x, p.anchor_y, true, p.left,
                             p.top, p.right, p.bottom});
    return tiles;
}

}  // namespace

ArtSheet data_area_sheet(bool cga) {
    return tile_sheet(cga, tiles_of_area(image_area::kDataArea), false);
}

ArtSheet cockpit_pieces_sheet(bool cga) {
    return tile_sheet(cga, tiles_of_area(image_area::kCockpit), false);
}

ArtSheet effects_sheet(bool cga) {
    std::vector<Tile> tiles;
    for (int bank : {4, 8, 9, 10, 11, 12, 13, 16, 15, 14, 18, 17}) {
        const uint16_t area = image_bank_table[static_cast<size_t>(bank)];
        const ImageArea a = image_area_bytes(area);
        if (a.bytes == nullptr || a.size < 2) continue;
        // The bank's first word, low byte first, is the position of its picture 0.
        const uint16_t position = static_cast<uint16_t>(a.bytes[0] | a.bytes[1] << 8);
        tiles.push_back(
            {"bank " + std::to_string(bank), picture_bytes(area, position), 0, 0, false, 0, 0, 0, 0});
    }
    return tile_sheet(cga, tiles, true);
}

// Row 0: pictures 0 (from above) and 1 (from below); then one row per aspect group, nose-on first,
// with the five elevation bands from the one well below the line of sight to the one well above.
ArtSheet bank_views_sheet(bool cga, int bank) {
    const uint16_t area = image_bank_table[static_cast<size_t>(bank)];
    const ImageArea a = image_area_bytes(area);
    std::vector<Tile> tiles;
    Box all{0, 0, 0, 0};
    // Picture n has its position at byte 2n of the bank; the last test keeps both of its bytes
    // inside the area, so a short bank gives fewer tiles.
    for (int n = 0; a.bytes != nullptr && n < 37 && 2u * n + 1 < a.size; ++n) {
        const uint16_t position = static_cast<uint16_t>(a.bytes[2 * n] | a.bytes[2 * n + 1] << 8);
        // Picture 19 is labelled "19 g3 e2", from 17 / 5 = 3 and 17 % 5 = 2.
        Tile t{n < 2 ? std::to_string(n) + (n == 0 ? " above" : " below")
                     : std::to_string(n) + " g" + std::to_string((n - 2) / 5) + " e" +
                           std::to_string((n - 2) % 5),
               picture_bytes(area, position),
               0,
               0,
               false,
               0,
               0,
               0,
               0};
        const Box b = box_of(t);
        all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
               std::max(all.bottom, b.bottom)};
        tiles.push_back(t);
    }
    // every tile as large as the largest view, so the grid lines up
    for (Tile& t : tiles)
        t.has_extent = true, t.left = all.left, t.top = all.top, t.right = all.right, t.bottom = all.bottom;
    // Three blank tiles complete the first row of five after pictures 0 and 1, so picture 2 starts
    // a row and each aspect group keeps its own. They have no bytes, hence only sky and box. A
    // bank with fewer pictures gets none, and its groups run on across rows.
    if (tiles.size() == 37) {
        tiles.insert(tiles.begin() + 2, 3,
                     Tile{"", {}, 0, 0, true, all.left, all.top, all.right, all.bottom});
    }
    return tile_sheet(cga, tiles, true, 5);
}

}  // namespace art_dump
