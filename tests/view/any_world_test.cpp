// Objects at any position and attitude the simulation can produce, seen through every view on both
// adapters: the drawing stays inside the back buffer (run it under the sanitizers) and, in the outside
// view, inside its window; the draw list never outgrows its room and is always ordered far to near.
#include <gtest/gtest.h>

#include <random>

#include "gfx/display.h"
#include "math/trig_cache.h"
#include "view/compose_view.h"
#include "view/set_up_view.h"
#include "view/view_fixture.h"

namespace {

class AnyWorld : public testing::TestWithParam<Adapter> {
  protected:
    ViewScreen s{GetParam()};
    std::mt19937 random{20261220};

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    uint8_t any_byte() { return static_cast<uint8_t>(between(0, 255)); }

    // Mostly near the camera (where the range box lets objects through, including its corners far above
    // and below), sometimes anywhere at all.
    WorldObject any_record(uint8_t kind_code, uint16_t bank_entry) {
        WorldObject r;
        r.life = static_cast<uint8_t>(between(1, 255));
        r.kind = kind_code;
        const bool anywhere = between(0, 9) == 0;
        const auto coordinate = [&](int16_t centre, int reach) {
            return anywhere ? static_cast<int16_t>(between(-32768, 32767))
                            : static_cast<int16_t>(centre + between(-reach, reach));
        };
        const PlayerFlight& f = s.g.world.flight;
        const int reach = kind_code == kind::kCloud ? 8200 : (kind_code & 1) ? 2100 : 1100;
        r.x = coordinate(f.pos_x, reach);
        r.alt = coordinate(f.altitude, reach);
        r.z = coordinate(f.pos_z, reach);
        r.bank = bank_entry;
        r.heading = any_byte();
        r.roll = any_byte();
        r.pitch = any_byte();
        r.speed = any_byte();
        return r;
    }

    void fill_world() {
        WorldState& w = s.g.world;
        const uint8_t object_kinds[] = {kind::kAircraft, kind::kBalloon, kind::kEffect, kind::kDyingBalloon};
        const uint16_t object_banks[] = {0, 1, 2, 3, 14, 15, 16, 17, 18};
        for (size_t slot = 1; slot < kObjectSlots; ++slot) {
            const uint8_t k = object_kinds[between(0, 3)];
            const uint16_t b = k == kind::kBalloon ? bank::kBalloon : object_banks[between(0, 8)];
            w.object_table[slot] = any_record(k, b);
        }
        mark_table_end(w.object_table[kObjectSlots]);
        for (size_t i = 0; i < kCloudSlots; ++i) w.cloud_table[i] = any_record(kind::kCloud, bank::kCloud);
        w.bullet_count = kMaxLiveBullets;
        for (size_t i = 0; i < kMaxLiveBullets; ++i)
            w.bullet_table[i] = any_record(kind::kEffect, bank::kBullet);
        w.enemy_bullet_count = kMaxLiveEnemyBullets;
        for (size_t i = 0; i < kMaxLiveEnemyBullets; ++i)
            w.enemy_bullet_table[i] = any_record(kind::kEffect, bank::kBullet);
        w.smoke_count = kMaxLiveSmoke;
        for (size_t i = 0; i < kMaxLiveSmoke; ++i)
            w.smoke_table[i] = any_record(kind::kEffect, static_cast<uint16_t>(between(8, 11)));
        w.flak_burst[0] = any_record(kind::kEffect, bank::kFlakBurst);
        s.g.career.mission.clouds_on = 1;
    }

    void fly_anywhere() {
        PlayerFlight& f = s.g.world.flight;
        f.heading = any_byte();
        f.roll = static_cast<int8_t>(any_byte());
        f.pitch = static_cast<int8_t>(any_byte());
        f.pos_x = static_cast<int16_t>(between(-32768, 32767));
        f.altitude = static_cast<int16_t>(between(0, 9900));
        f.pos_z = static_cast<int16_t>(between(-32768, 32767));
        f.fuel = static_cast<int16_t>(between(-32768, 32767));
        f.throttle = static_cast<uint16_t>(between(0, 3850));
        f.airspeed = static_cast<uint16_t>(between(8, 400));
        s.g.world.combat.pilot_kills = any_byte();
        s.g.platform.fire_pressed = static_cast<uint8_t>(between(0, 1));
        s.g.shell.frame_count = static_cast<uint16_t>(between(0, 65535));
        s.g.shell.player_nation = static_cast<uint8_t>(between(0, 1));
    }
};

TEST_P(AnyWorld, EveryViewDrawsInsideTheBackBuffer) {
    // The EGA page shown on screen must never be drawn on: all drawing goes to the page behind it.
    s.clear(0);
    present_frame(s.g);
    const auto visible_page = [&] {
        return std::vector<uint32_t>(s.pc.video.ega.begin(), s.pc.video.ega.begin() + 8000);
    };
    const std::vector<uint32_t> shown = visible_page();
    int beyond_vanishing = 0;  // entries whose scaled distance reaches 1024
    for (int frame = 0; frame < 2000; ++frame) {
        fly_anywhere();
        fill_world();
        PlatformState& p = s.g.platform;
        const int view = frame % 5;
        p.outside_view = view == 4 ? 0xFF : 0;
        p.look_direction = static_cast<uint8_t>(view == 4 ? 0 : view);
        p.look_angle = look::kAngle[p.look_direction];
        p.chase_zoom = static_cast<uint8_t>(between(0, 2));
        s.g.world.combat.in_cloud = 0;
        s.g.gfx.draw.pen_colour = 0;
        clear_screen(s.g);
        set_up_view(s.g);
        std::vector<std::vector<uint8_t>> set_up;
        if (view == 4) {
            for (int y = 0; y < 200; ++y) set_up.push_back(s.row(y));
        }
        trig_of_player(s.g);
        compose_view(s.g);
        SCOPED_TRACE(frame);

        const ViewState& v = s.g.view;
        ASSERT_LE(v.draw_count, kDrawListCapacity);
        for (int i = 0; i < v.draw_count; ++i) {
            if (i + 1 < v.draw_count) {
                ASSERT_GE(depth_of(v.draw_list[i]), depth_of(v.draw_list[i + 1]));
            }
            beyond_vanishing += depth_of(v.draw_list[i]) >> size_class_of(v.draw_list[i]) >= 1024 ? 1 : 0;
        }
        if (view == 4) {
            // Nothing outside the outside view's window is touched: what the set-up drew stays.
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < 320; ++x) {
                    const bool inside = x >= 16 && x <= 304 && y >= 32 && y <= 168;
                    if (!inside) {
                        ASSERT_EQ(s.pixel(x, y), set_up[y][x]) << x << "," << y;
                    }
                }
            }
        }
        if (!s.cga()) {
            ASSERT_EQ(visible_page(), shown);
        }
    }
    EXPECT_GT(beyond_vanishing, 0) << "objects near the range box's far corners were reached";
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, AnyWorld, testing::Values(Adapter::kCga, Adapter::kEga), adapter_name);

}  // namespace
