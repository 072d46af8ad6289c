// The sheets of whole screens: the cockpit views composed from their pieces, the award screens, and the
// picture files with what the game draws over them.
#include <fstream>
#include <iterator>

#include "data/image_areas.h"
#include "host/headless/art_dump_parts.h"

namespace art_dump {
namespace {

constexpr int kGap = 12, kLabelHeight = 12;

// Screens of 320 x 200 in a grid of `columns`, each with a label above it.
class ScreenGrid {
  public:
    // The row count rounds up: 6 screens in 2 columns make (6 + 1) / 2 = 3 rows, on a sheet of 2 *
    // 332 + 12 = 676 by 3 * 224 + 12 = 684 pixels.
    ScreenGrid(bool cga, int count, int columns)
        : columns_(columns),
          sheet_(columns * (320 + kGap) + kGap,
                 (count + columns - 1) / columns * (200 + kGap + kLabelHeight) + kGap, cga) {}

    // Starts screen i: its label, and the sheet's origin at its top-left corner.
    ArtSheet& screen(int i, const std::string& label) {
        const int x = kGap + i % columns_ * (320 + kGap),
                  y = kGap + i / columns_ * (200 + kGap + kLabelHeight);
        sheet_.label(x, y, label);
        // The origin belongs to the one shared sheet, so a reference from an earlier call now
        // draws on this screen too: finish one screen before starting the next. Nothing clips to
        // 320 x 200; a span that goes past the edge lands in the gap or on a neighbour.
        sheet_.set_origin(x, y + kLabelHeight);
        // Hides the sheet's own background, so what a view leaves unpainted shows colour 0.
        sheet_.fill(0, 0, 319, 199, 0);
        return sheet_;
    }
    // Moves the sheet out, so this must be the last call on the grid.
    ArtSheet take() { return std::move(sheet_); }

  private:
    int columns_;
    ArtSheet sheet_;
};

void draw(ArtSheet& s, uint16_t area, uint16_t position, int x, int y, bool mirrored = false,
          bool red = false) {
    s.picture(picture_bytes(area, position), x, y, mirrored, red);
}

// The sky above and the ground below a level horizon, inside a view window.
void world(ArtSheet& s, int left, int top, int right, int bottom, int horizon) {
    const bool cga = s.cga();
    // The horizon row itself belongs to the sky; the ground starts one row below.
    s.fill(left, top, right, horizon, cga ? 1 : 11);
    s.fill(left, horizon + 1, right, bottom, cga ? 7 : 2);
}

// A needle as the instruments draw it: a line from the dial's centre to its tip.
void needle(ArtSheet& s, int cx, int cy, int dx, int dy, uint16_t colour) {
    s.line(cx, cy, cx + dx, cy + dy, colour);
}

// Painted from back to front, because each piece covers what lies under it: wing, world, panels,
// kill marks and needles, then propeller, struts, gun flash and sight. Changing the order changes
// what stays visible.
void front_view(ArtSheet& s, bool german) {
    const bool cga = s.cga();
    const CockpitPictures& c = cockpit_pictures;
    constexpr uint16_t kCockpit = image_area::kCockpit, kData = image_area::kDataArea;
    s.fill(17, 0, 303, 33, cga ? 0 : german ? 4 : 6);  // the upper wing with its ribs
    for (int x = 17; x <= 303; x += 2) s.line(x, 0, x, 33, cga ? 3 : 0);
    world(s, 17, 34, 303, 119, 80);
    // The last argument turns the panel's brown spans red for the German cockpit, in EGA only, as
    // the wing above changes from 6 to 4.
    draw(s, kCockpit, c.panel_left, 80, 159, false, german);
    draw(s, kCockpit, c.panel_right, 239, 159, false, german);
    // twelve kills on the board: two groups of five and two single marks
    for (int i = 0; i < 12; ++i) {
        // Ten marks to a row, 2 pixels apart, and every fifth is a slanted stroke back across the
        // four before it. For i = 4, x is 33 and the stroke runs from 25 to 31, the columns of
        // marks 0 to 3. Marks 10 and 11 begin the second row at y = 179.
        const int x = 25 + 2 * (i % 10), y = 173 + 6 * (i / 10);
        if (i % 5 == 4)
            s.line(x - 8, y, x - 2, y + 4, 0);
        else
            s.line(x, y, x, y + 4, 0);
    }
    const uint16_t text = cga ? 3 : 15, red = cga ? 2 : 4;
    // The offsets are in screen direction, so a negative dy points up.
    needle(s, 106, 149, 5, -5, red);    // fuel, a little past half
    needle(s, 160, 148, 3, 7, text);    // throttle at the set-up value
    needle(s, 215, 148, 0, -8, 0);      // compass, flying toward +z
    needle(s, 137, 178, 7, 0, red);     // altimeter short needle, 2500
    needle(s, 137, 178, 0, 9, text);    // and its long needle
    needle(s, 185, 178, -5, -5, text);  // airspeed
    draw(s, kData, data_area_pictures.propeller[0], 160, 82);
    draw(s, kCockpit, c.strut_left, 44, 73);
    draw(s, kCockpit, c.strut_right, 279, 73);
    draw(s, kCockpit, c.gun_flash_1, 160, 98);
    draw(s, kCockpit, c.gun_sight, 160, 104);
}

}  // namespace

ArtSheet cockpit_views_sheet(bool cga, bool german) {
    ScreenGrid grid(cga, 6, 2);
    const CockpitPictures& c = cockpit_pictures;
    constexpr uint16_t kCockpit = image_area::kCockpit, kData = image_area::kDataArea;
    front_view(grid.screen(0, "front, firing, propeller frame 1"), german);
    {
        ArtSheet& s = grid.screen(1, "front, propeller frames 2 and 3, second flame");
        front_view(s, german);
        // front_view() has already drawn frame 1 with the struts and the sight. Frames 2 and 3 go
        // over that, so the struts, the flame and the sight are drawn again to stay in front of
        // the propeller.
        draw(s, kData, data_area_pictures.propeller[1], 160, 82);
        draw(s, kData, data_area_pictures.propeller[2], 160, 82);
        draw(s, kCockpit, c.strut_left, 44, 73);
        draw(s, kCockpit, c.strut_right, 279, 73);
        draw(s, kCockpit, c.gun_flash_2, 160, 98);
        draw(s, kCockpit, c.gun_sight, 160, 104);
    }
    const uint16_t rim = german ? c.side_rim_german : c.side_rim_british;
    const uint16_t wing = german ? c.side_wing_german : c.side_wing_british;
    {
        ArtSheet& s = grid.screen(2, "right");
        world(s, 33, 1, 287, 150, 90);
        draw(s, kCockpit, rim, 160, 174);
        draw(s, kCockpit, wing, 160, 75);
    }
    {
        ArtSheet& s = grid.screen(3, "left (mirrored)");
        world(s, 32, 1, 287, 150, 90);
        // Mirroring turns the picture about its anchor column, so one rim and one wing serve both
        // sides: a span from -10 to 4 covers 156 to 170 here, and 150 to 164 in the right view.
        draw(s, kCockpit, rim, 160, 174, true);
        draw(s, kCockpit, wing, 160, 75, true);
    }
    {
        ArtSheet& s = grid.screen(4, "back");
        world(s, 32, 1, 287, 164, 60);
        draw(s, kCockpit, german ? c.rear_cockpit_rim_german : c.rear_cockpit_rim_british, 160, 182);
        draw(s, kCockpit, german ? c.tail_unit_german : c.tail_unit_british, 160, 118);
    }
    {
        ArtSheet& s = grid.screen(5, "outside: own aircraft, picture 29");
        world(s, 16, 32, 304, 168, 90);
        const uint16_t bank = image_bank_table[german ? 2 : 0];
        const ImageArea a = image_area_bytes(bank);
        // Picture 29 has its position at bytes 58 and 59 of the bank (2 * 29 = 58). A bank that is
        // absent or too short leaves only the sky and ground.
        if (a.bytes != nullptr && a.size > 60)
            draw(s, bank, static_cast<uint16_t>(a.bytes[58] | a.bytes[59] << 8), 160, 100);
    }
    return grid.take();
}

ArtSheet award_sheet(bool cga) {
    ScreenGrid grid(cga, 6, 3);
    // names[i] labels medals[i], so the two orders must match. picture_file_sheet() relies on the
    // same order: medals 0 to 3 go on BUNIF.SCN, 4 and 5 on GUNIF.SCN.
    const char* names[6] = {"Distinguished Flying Cross",
                            "Military Cross",
                            "Distinguished Service Order",
                            "Victoria Cross",
                            "Iron Cross",
                            "Pour le Merite"};
    for (int i = 0; i < 6; ++i) {
        ArtSheet& s = grid.screen(i, names[i]);
        const uint16_t frame = cga ? 3 : 14;
        s.fill(24, 2, 296, 2, frame), s.fill(24, 198, 296, 198, frame);
        s.fill(24, 2, 24, 198, frame), s.fill(296, 2, 296, 198, frame);
        for (int y : {24, 40, 56, 72})
            s.fill(160 - 80, y, 160 + 80, y + 7, cga ? 1 : 8);  // where the text lines go
        draw(s, image_area::kDataArea, data_area_pictures.medals[static_cast<size_t>(i)], 160, 150);
        s.anchor_mark(160, 150);
    }
    return grid.take();
}

// The file name alone, compared exactly, selects the background, the start row and the overlays; a
// name it does not know gets the plain backdrop, row 0 and two screens.
std::optional<ArtSheet> picture_file_sheet(bool cga, const std::string& file_name) {
    std::ifstream in(file_name, std::ios::binary);
    if (!in) return {};
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const uint16_t backdrop = cga ? 1 : 9;
    const bool side = file_name == "SIDE.SCN", crash = file_name == "CRASH.SCN";
    const bool british = file_name == "BUNIF.SCN", german = file_name == "GUNIF.SCN";
    const uint16_t background = british ? (cga ? 7 : 6) : german ? (cga ? 4 : 8) : backdrop;
    const int start_row = side ? 8 : 0;
    // CRASH.SCN has the bare picture and one screen for each wreck, TITLE.SCN the bare picture
    // only, the others the bare picture and one with overlays.
    const int screens = crash ? 3 : file_name == "TITLE.SCN" ? 1 : 2;
    ScreenGrid grid(cga, screens, screens);
    for (int i = 0; i < screens; ++i) {
        ArtSheet& s = grid.screen(i, i == 0  ? file_name
                                     : crash ? (i == 1 ? "British wreck" : "German wreck")
                                             : "with what the game draws on it");
        // The background must be down first, since the file's spans need not cover the screen.
        s.fill(0, 0, 319, 199, background);
        s.picture_file(bytes, start_row);
        if (i == 0) continue;
        const uint16_t text = cga ? 3 : 15, panel = cga ? 1 : 1, highlight = cga ? 3 : 14;
        const auto window = [&](int x1, int y1, int x2, int y2) {
            // The shadow goes first, 8 right and 4 down, and the panel then hides all but its
            // right and bottom edges. The frame lies 4 pixels in and the dark field 8: window(16,
            // 160, 304, 192) gets a field from 24, 168 to 296, 184.
            s.fill(x1 + 8, y1 + 4, x2 + 8, y2 + 4, 0);
            s.fill(x1, y1, x2, y2, panel);
            s.fill(x1 + 4, y1 + 4, x2 - 4, y1 + 4, text), s.fill(x1 + 4, y2 - 4, x2 - 4, y2 - 4, text);
            s.fill(x1 + 4, y1 + 4, x1 + 4, y2 - 4, text), s.fill(x2 - 4, y1 + 4, x2 - 4, y2 - 4, text);
            s.fill(x1 + 8, y1 + 8, x2 - 8, y2 - 8, 0);
        };
        const auto& medals = data_area_pictures.medals;
        if (side) {
            for (int x : {126, 246}) {
                s.fill(x, 124, x + 12, 124, highlight), s.fill(x, 136, x + 12, 136, highlight);
                s.fill(x, 124, x, 136, highlight), s.fill(x + 12, 124, x + 12, 136, highlight);
            }
            // The centre of the first box: 126 + 6 and 124 + 6.
            draw(s, image_area::kDataArea, data_area_pictures.tick_mark, 132, 130);
            window(16, 160, 304, 192);
        } else if (british) {
            // The places run from right to left, so medal 0 is the rightmost.
            const int places[4][2] = {{270, 104}, {214, 105}, {164, 104}, {112, 107}};
            for (size_t m = 0; m < 4; ++m)
                draw(s, image_area::kDataArea, medals[m], places[m][0], places[m][1]);
            s.fill(0, 190, 319, 199, 0);
        } else if (german) {
            draw(s, image_area::kDataArea, medals[4], 292, 108);
            draw(s, image_area::kDataArea, medals[5], 160, 52);
            s.fill(0, 190, 319, 199, 0);
        } else if (crash) {
            if (i == 1) draw(s, image_area::kDataArea, data_area_pictures.wrecks[0], 164, 80);
            if (i == 2) draw(s, image_area::kDataArea, data_area_pictures.wrecks[1], 156, 76);
        }
    }
    return grid.take();
}

}  // namespace art_dump
