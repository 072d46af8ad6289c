// The views are drawn faster than picture by picture and span by span (the fixed pictures merged from what
// they write, turned pictures in runs, the EGA controller handed back once a picture or a fill), to the same
// pixels: two games, one drawing plainly, are given the same frames, and after every frame their pages, their
// EGA controllers (registers and latches) and their whole state agree. Random worlds in every view, and a
// busy mission flown with random keys that change the view, on both adapters and for both nations.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "career/mission_setup.h"
#include "data/image_areas.h"
#include "gfx/display.h"
#include "math/trig_cache.h"
#include "shell/game_dump.h"
#include "shell/mission_loop.h"
#include "shell/state_dump.h"
#include "view/compose_view.h"
#include "view/object_pictures.h"
#include "view/picture_reader.h"
#include "view/random_world.h"
#include "view/set_up_view.h"
#include "view/view_fixture.h"
#include "view/view_windows.h"

namespace {

std::string state_of(const Game& g) {
    StateDump dump;
    dump_game(g, dump);
    return dump.json();
}

// Where two dumps part, with a little of what comes before: enough to name the field.
std::string first_difference(const std::string& a, const std::string& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const size_t from = at < 80 ? 0 : at - 80;
    return a.substr(from, 120) + "\n  against\n" + b.substr(from, 120);
}

class FastDrawing : public testing::TestWithParam<Adapter> {
  protected:
    ViewScreen plain{GetParam()};
    ViewScreen fast{GetParam()};

    FastDrawing() {
        plain.g.view.draw_plainly = 1;
        plain.host.close_when_out_of_keys = false;
        fast.host.close_when_out_of_keys = false;
    }

    // Does the same to both games.
    template <class Step>
    void both(Step step) {
        step(plain.g);
        step(fast.g);
    }

    void expect_the_same() {
        const Video& p = plain.pc.video;
        const Video& f = fast.pc.video;
        ASSERT_TRUE(plain.g.gfx.cga_back_buffer == fast.g.gfx.cga_back_buffer);
        ASSERT_TRUE(p.cga == f.cga);
        ASSERT_TRUE(p.ega == f.ega);
        ASSERT_EQ(p.gc.index, f.gc.index);
        ASSERT_EQ(p.gc.set_reset, f.gc.set_reset);
        ASSERT_EQ(p.gc.enable_set_reset, f.gc.enable_set_reset);
        ASSERT_EQ(p.gc.data_rotate, f.gc.data_rotate);
        ASSERT_EQ(p.gc.mode, f.gc.mode);
        ASSERT_EQ(p.gc.bit_mask, f.gc.bit_mask);
        ASSERT_EQ(p.gc.latch, f.gc.latch);
        const std::string plain_state = state_of(plain.g), fast_state = state_of(fast.g);
        ASSERT_TRUE(plain_state == fast_state) << first_difference(plain_state, fast_state);
    }
};

TEST_P(FastDrawing, RandomWorldsInEveryViewDrawTheSame) {
    RandomWorld plain_world(20261221), fast_world(20261221);
    for (int frame = 0; frame < 1000; ++frame) {
        SCOPED_TRACE(frame);
        for (auto [screen, random] : {std::pair{&plain, &plain_world}, std::pair{&fast, &fast_world}}) {
            Game& g = screen->g;
            random->fly_anywhere(g);
            random->fill_world(g);
            const int view = random->between(0, 6);
            PlatformState& p = g.platform;
            p.outside_view = view >= 4 ? 0xFF : 0;
            p.look_direction = static_cast<uint8_t>(view >= 4 ? 0 : view);
            p.look_angle = look::kAngle[p.look_direction];
            p.chase_zoom = static_cast<uint8_t>(view >= 4 ? view - 4 : 0);
            g.world.combat.in_cloud = 0;
            // A new view now and then; otherwise the frame is drawn over the last one, as in flight.
            if (random->between(0, 3) == 0) set_up_view(g);
            trig_of_player(g);
            compose_view(g);
            present_frame(g);
        }
        ASSERT_NO_FATAL_FAILURE(expect_the_same());
    }
}

// The Hornet's Nest, six armed opponents, with the tank, the ammunition and the aircraft mended every
// frame so that the fight goes on; each frame reads a random key: the look keys, F1 to F4, the guns, the
// stick.
TEST_P(FastDrawing, AFlightWithEveryViewDrawsTheSame) {
    const KeyStroke keys[] = {{'8', 0x09},         {'6', 0x07},      {'2', 0x03},       {'4', 0x05},
                              {0, scan::kF1},      {0, scan::kF2},   {0, scan::kF3},    {0, scan::kF4},
                              {' ', scan::kSpace}, {0, scan::kLeft}, {0, scan::kRight}, {0, scan::kUp},
                              {0, scan::kDown}};
    int frames_in_view[7] = {};
    for (const uint8_t nation : {0, 1}) {
        SCOPED_TRACE(nation == 0 ? "British" : "German");
        both([&](Game& g) {
            g.shell.player_nation = nation;
            g.shell.in_mission = 1;
            g.career.mission.mission_number = nation == 0 ? 3 : 8;
            g.career.mission.clouds_on = 1;
            g.career.mission.cloud_count = 20;
            mission_setup(g);
            g.gfx.draw.pen_colour = 0;
            clear_screen(g);
            set_up_view(g);
        });
        RandomWorld random(77 + nation);
        for (int frame = 0; frame < 800; ++frame) {
            SCOPED_TRACE(frame);
            const int key = random.between(-10, static_cast<int>(std::size(keys)) - 1);
            both([&](Game& g) {
                g.world.flight.fuel = 20000;
                g.world.flight.ammo = 200;
                if (g.world.flight.altitude < 500) g.world.flight.altitude = 2000;
                player_object(g.world).life = 160;
                for (size_t slot = 1; slot < 7; ++slot) g.world.object_table[slot].life = 100;
                g.career.mission.mission_over = 0;
                g.shell.mission_result = 0;
                if (key >= 0) g.pc.keyboard.push(keys[key]);
                read_frame_controls(g);
                if (simulate_frame(g) == FrameEnd::kFlyOn) {
                    draw_frame(g);
                    finish_frame(g);
                }
            });
            ASSERT_NO_FATAL_FAILURE(expect_the_same());
            const PlatformState& p = fast.g.platform;
            ++frames_in_view[p.outside_view ? 4 + p.chase_zoom : p.look_direction];
        }
    }
    for (const int frames : frames_in_view) EXPECT_GT(frames, 20);
}

// A picture of made-up bytes, the same for the same number: ends anywhere in -128..127, rows that wrap past
// 127, and one picture in four cut inside a record.
std::vector<uint8_t> any_picture(unsigned number) {
    uint32_t state = number * 2654435761u + 1;
    const auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<uint8_t>(state >> 24);
    };
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(number % 2 ? 0x90 : next()), next()};
    const int records = 20 + next() % 120;
    for (int r = 0; r < records; ++r) {
        const uint8_t control = static_cast<uint8_t>((next() & 0x7F) | (next() % 3 == 0 ? 0x80 : 0));
        const bool far_apart = next() % 4 == 0;
        const auto x1 = static_cast<uint8_t>(far_apart ? (next() % 2 ? 0x80 : 0x7F) : next());
        bytes.insert(bytes.end(),
                     {control, x1, static_cast<uint8_t>(far_apart ? x1 ^ 0xFF : x1 + next() % 9)});
    }
    if (number % 4 == 0) {
        bytes.resize(bytes.size() - 1);
    } else {
        bytes.push_back(kPictureEnd);
    }
    return bytes;
}

// Turned and plain pictures (and bytes cut from the banks or made up) one at a time, on the window, across its
// edges, far beyond it and near the ends of the coordinates, from any registers, in windows on the screen and
// one reaching past it: after each the page, the controller and every drawing register agree.
TEST_P(FastDrawing, PicturesAnywhereDrawTheSame) {
    struct Drawer {
        const char* name;
        size_t banks;  // how many of the bank table's first banks hold its pictures
        void (*draw)(Game&, uint16_t bank, uint16_t picture, int16_t sx, int16_t sy, uint16_t d,
                     uint8_t mirrored, uint8_t rotation);
    };
    const Drawer drawers[] = {
        {"turned", 4,
         [](Game& g, uint16_t bank, uint16_t picture, int16_t sx, int16_t sy, uint16_t d, uint8_t mirrored,
            uint8_t rotation) { draw_turned_picture(g, bank, picture, sx, sy, d, mirrored, rotation); }},
        {"turned, any bytes", 4,
         [](Game& g, uint16_t bank, uint16_t picture, int16_t sx, int16_t sy, uint16_t d, uint8_t mirrored,
            uint8_t rotation) {
             draw_turned_picture_bytes(g, any_picture(bank * 30u + picture), sx, sy, d, mirrored, rotation);
         }},
        {"plain", image_bank_table.size(),
         [](Game& g, uint16_t bank, uint16_t picture, int16_t sx, int16_t sy, uint16_t d, uint8_t, uint8_t) {
             draw_plain_picture(g, bank, picture, sx, sy, d);
         }},
        // Bytes that are no built-in picture, often cut off before their end mark.
        {"plain, cut short", image_bank_table.size(),
         [](Game& g, uint16_t bank, uint16_t picture, int16_t sx, int16_t sy, uint16_t d, uint8_t mirrored,
            uint8_t rotation) {
             const std::span<const uint8_t> bytes = bank_picture_bytes(g, bank, picture);
             const size_t cut = std::min<size_t>(bytes.size(), rotation * 8u + mirrored);
             draw_plain_picture_bytes(g, bytes.first(cut), sx, sy, d);
         }},
    };
    RandomWorld random(1917);
    const std::array<ViewWindows, 3> windows = {
        cockpit_windows[0], outside_windows,
        ViewWindows{-8, 330, -6, 210, -9, 331, -7, 211}};  // beyond the screen's edges, as no view is
    int drew[std::size(drawers)] = {};
    for (int n = 0; n < 16000; ++n) {
        const size_t which = static_cast<size_t>(n) % std::size(drawers);
        const Drawer& drawer = drawers[which];
        SCOPED_TRACE(testing::Message() << n << " " << drawer.name);
        const uint16_t bank =
            image_bank_table[static_cast<size_t>(random.between(0, static_cast<int>(drawer.banks) - 1))];
        const auto picture = static_cast<uint16_t>(random.between(0, 29));
        const auto coordinate = [&](int low, int high) {
            switch (random.between(0, 19)) {
                case 0:
                    return static_cast<int16_t>(random.between(-32768, 32767));
                case 1:  // where a picture's ends wrap around
                    return static_cast<int16_t>(random.between(0, 1) ? 32767 - random.between(0, 255)
                                                                     : -32768 + random.between(0, 255));
                default:
                    return static_cast<int16_t>(random.between(low, high));
            }
        };
        const int16_t sx = coordinate(-80, 400), sy = coordinate(-80, 280);
        const auto d = static_cast<uint16_t>(random.between(0, 1100));
        const auto mirrored = static_cast<uint8_t>(random.between(0, 1));
        const uint8_t rotation = random.any_byte();
        const ViewWindows& window = windows[static_cast<size_t>(random.between(0, 2))];
        DrawState registers;
        registers.pen_colour = random.any_byte();
        registers.cursor_x = static_cast<int16_t>(random.between(-400, 400));
        registers.cursor_y = static_cast<int16_t>(random.between(-400, 400));
        registers.draw_x1 = static_cast<int16_t>(random.between(-400, 400));
        registers.draw_y1 = static_cast<int16_t>(random.between(-400, 400));
        registers.draw_x2 = static_cast<int16_t>(random.between(-400, 400));
        registers.draw_y2 = static_cast<int16_t>(random.between(-400, 400));
        registers.span_visible = static_cast<uint8_t>(random.between(0, 1));
        const bool clear_first = random.between(0, 9) == 0;
        both([&](Game& g) {
            set_view_window(g, window);
            set_clip_window(g, window);
            if (clear_first) clear_screen(g);
            const DrawState clip = g.gfx.draw;
            g.gfx.draw = registers;
            g.gfx.draw.clip_left = clip.clip_left;
            g.gfx.draw.clip_right = clip.clip_right;
            g.gfx.draw.clip_top = clip.clip_top;
            g.gfx.draw.clip_bottom = clip.clip_bottom;
            drawer.draw(g, bank, picture, sx, sy, d, mirrored, rotation);
        });
        ASSERT_NO_FATAL_FAILURE(expect_the_same());
        ASSERT_TRUE(plain.g.gfx.draw == fast.g.gfx.draw);
        drew[which] += fast.g.gfx.draw.span_visible;
    }
    for (const int pictures : drew) EXPECT_GT(pictures, 500);  // pictures whose last span lies on the window
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, FastDrawing, testing::Values(Adapter::kCga, Adapter::kEga),
                         adapter_name);

}  // namespace
