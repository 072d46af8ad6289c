// A fresh game with the display set up for the view tests: pictures built by hand, world objects placed
// around the player, and read-back of the back buffer by pixel.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/world_state.h"
#include "gfx/screen_fixture.h"
#include "view/view_windows.h"

// A span image: rows_above, half_width, span records, the end mark.
class PictureBytes {
  public:
    explicit PictureBytes(int8_t rows_above) { bytes_ = {static_cast<uint8_t>(rows_above), 0}; }
    // A span starting a new row, or continuing the row, in CGA colour `cga` and EGA colour `ega`.
    PictureBytes& row(int8_t x1, int8_t x2, uint8_t cga, uint8_t ega) { return add(0x80, x1, x2, cga, ega); }
    PictureBytes& same_row(int8_t x1, int8_t x2, uint8_t cga, uint8_t ega) {
        return add(0, x1, x2, cga, ega);
    }
    std::vector<uint8_t> done() const {
        std::vector<uint8_t> out = bytes_;
        out.push_back(0xAA);
        return out;
    }

  private:
    PictureBytes& add(uint8_t flag, int8_t x1, int8_t x2, uint8_t cga, uint8_t ega) {
        bytes_.push_back(static_cast<uint8_t>(flag | (cga & 7) << 4 | (ega & 15)));
        bytes_.push_back(static_cast<uint8_t>(x1));
        bytes_.push_back(static_cast<uint8_t>(x2));
        return *this;
    }
    std::vector<uint8_t> bytes_;
};

struct ViewScreen : Screen {
    explicit ViewScreen(Adapter adapter = Adapter::kEga) : Screen(adapter) {
        g.shell.in_mission = 1;
        mark_table_end(g.world.object_table[1]);  // only the player's record
        g.world.flight.pos_x = 0;
        g.world.flight.altitude = 1000;
        g.world.flight.pos_z = 0;
        set_front_windows();
    }

    void set_front_windows() {
        set_view_window(g, cockpit_windows[0]);
        set_clip_window(g, cockpit_windows[0]);
    }

    // Places records 1.. of object_table from `records` and ends the table behind them.
    void objects(std::initializer_list<WorldObject> records) {
        size_t slot = 1;
        for (const WorldObject& r : records) g.world.object_table[slot++] = r;
        mark_table_end(g.world.object_table[slot]);
    }

    // A live record at an offset from the player.
    WorldObject at(int dx, int dalt, int dz, uint8_t kind_code = 0x00, uint16_t bank_entry = 0) const {
        WorldObject r;
        r.life = 100;
        r.kind = kind_code;
        r.x = static_cast<int16_t>(g.world.flight.pos_x + dx);
        r.alt = static_cast<int16_t>(g.world.flight.altitude + dalt);
        r.z = static_cast<int16_t>(g.world.flight.pos_z + dz);
        r.bank = bank_entry;
        return r;
    }

    // Every pixel in the rectangle has `colour`.
    bool all_of(int x1, int y1, int x2, int y2, uint8_t colour) const {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (pixel(x, y) != colour) return false;
        return true;
    }
    int count_of(int x1, int y1, int x2, int y2, uint8_t colour) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += pixel(x, y) == colour;
        return n;
    }
};
