#include "career/mission_setup.h"

#include <algorithm>

#include "career/mission_templates.h"
#include "game/game.h"
#include "math/random.h"

namespace {

// A word whose high and low bytes are both b.
constexpr int16_t doubled_byte(uint8_t b) {
    return static_cast<int16_t>(b * 257);
}

void copy_template(WorldState& w, const WorldObject* record) {
    size_t slot = 0;
    for (; !is_table_end(*record); ++record, ++slot) w.object_table[slot] = *record;
    mark_table_end(w.object_table[slot]);
}

// Clouds lie within about 3900 units of the start and 800 to 2840 up. Their last six bytes stay zero.
void build_clouds(Game& g) {
    auto& clouds = g.world.cloud_table;
    // The options keep the count in range; a count beyond the table fills the table.
    const size_t count = std::min<size_t>(g.career.mission.cloud_count, kCloudSlots);
    for (size_t i = 0; i < count; ++i) {
        WorldObject& cloud = clouds[i];
        cloud.life = 0xFF;
        cloud.kind = kind::kCloud;
        cloud.x = doubled_byte(static_cast<uint8_t>((random_byte(g) & 0x1F) + 0xF0));
        cloud.alt = static_cast<int16_t>(random_byte(g) * 8 + 800);
        cloud.z = doubled_byte(static_cast<uint8_t>((random_byte(g) & 0x1F) + 0xF1));
        cloud.bank = bank::kCloud;
    }
    mark_table_end(clouds[count]);
}

void place_player(Game& g) {
    PlayerFlight& f = g.world.flight;
    const WorldObject& own = player_object(g.world);
    f.heading = 0xC0;
    f.roll = 0;
    f.pitch = 0;
    f.pos_x = own.x;
    f.altitude = own.alt;
    f.pos_z = own.z;
    f.ammo = 200;
    f.throttle_limit = 3800;
    f.throttle = 1800;
    uint8_t b;
    do b = random_byte(g);
    while (b < 48 || b > 104);
    f.fuel = doubled_byte(b);
}

// The harder the setting, the more enemy aircraft are stronger and more skilled than their template.
void arm_enemies(Game& g) {
    const uint16_t difficulty = g.career.mission.difficulty;
    const uint8_t own_side = g.shell.player_nation;
    walk_table(g.world.object_table, 1, [&](WorldObject& r, size_t) {
        if (r.kind != kind::kAircraft || side_of(r) == own_side) return;
        const uint16_t roll = random_byte(g) / 2;
        if (roll > difficulty) {
            r.life = 84;
        } else if (2 * roll > difficulty) {
            r.life = 100;
            r.side_skill |= 0x02;
        } else {
            r.life = 100;
            r.side_skill |= 0x06;
        }
    });
}

}  // namespace

void mission_setup(Game& g) {
    copy_template(g.world, mission_templates[g.career.mission.mission_number]);
    build_clouds(g);
    place_player(g);
    arm_enemies(g);
}
