#include "shell/mission_loop.h"
#include "sim/combat_fixture.h"

namespace {
struct CombatFrame : CombatFixture {
    CombatFrame() {
        w.flight.fuel = 20000;
        w.flight.airspeed = 112;
        w.flight.heading = 0;  // toward +x
    }
};

TEST_F(CombatFrame, InsideACloudOpponentsKeepMovingButNeitherSteerNorFire) {
    // Ahead of the player, flying at him: in its cone.
    WorldObject& enemy = place(aircraft(nation::kGerman | 1 << 1, 400, 4000, 0));
    enemy.heading = 128;
    const WorldObject before = enemy;
    c.in_cloud = 1;
    simulate_frame(g);
    EXPECT_EQ(enemy.x, before.x - 24);
    EXPECT_EQ(w.enemy_bullet_count, 0);
    EXPECT_EQ(enemy.rounds, 255);
    EXPECT_EQ(c.in_cloud, 0);

    simulate_frame(g);  // out of the cloud: it fires, and its bullet strikes the player in the same frame
    ASSERT_EQ(w.enemy_bullet_count, 1);
    EXPECT_EQ(enemy.rounds, 254);
    EXPECT_EQ(first_word(w.enemy_bullet_table[0]), 0);
    EXPECT_EQ(c.player_hit, 1);
    EXPECT_LT(player_object(w).life, 160);
}

TEST_F(CombatFrame, APlayersShotFliesTwiceInItsFrameAndFlakFiresOnlyWhenArmed) {
    g.platform.fire_pressed = 1;
    draw_next_from(4);  // 36h: a burst at altitude 4000, but only when armed
    simulate_frame(g);
    ASSERT_EQ(w.bullet_count, 1);
    EXPECT_EQ(w.bullet_table[0].life, 3);
    EXPECT_EQ(w.flight.ammo, 199);
    EXPECT_EQ(w.flak_burst[0].life, 0);
    EXPECT_EQ(g.math.random_index, 4);

    g.platform.fire_pressed = 0;
    c.flak_armed = 1;
    simulate_frame(g);
    EXPECT_EQ(w.flak_burst[0].life, 2);
    EXPECT_EQ(c.flak_armed, 0);
    EXPECT_EQ(w.bullet_count, 1);
}
}  // namespace
