/*
 * Runs the object pass on records placed relative to the player and checks both of its results:
 * the sorted draw list and what it changes in the world. Depending on kind and distance, a record
 * is moved back near the player, skipped, taken as a collision or as a cloud around the viewpoint,
 * or turned into a draw entry. The fixture seeds the random index before each pass, so the random
 * bytes used can be predicted and counted. Flags that a second pass must leave at 0 are cleared by
 * hand first, because the world state is shared between passes.
 */
#include "view/object_pass.h"

#include <gtest/gtest.h>

#include "data/image_areas.h"
#include "gfx/rect.h"
#include "math/random_table.h"
#include "shell/mission_loop.h"
#include "view/view_fixture.h"

namespace {

// The player flies toward +z (heading 192) looking ahead, so +dz is straight in front.
class ObjectPass : public testing::Test {
  protected:
    ViewScreen s;
    WorldState& w = s.g.world;
    ViewState& v = s.g.view;

    // Records handed to s.objects start at slot 1, so record(5) is the fifth one placed.
    const WorldObject& record(size_t slot) const { return w.object_table[slot]; }
    void pass(uint8_t random_index = 0) {
        // Restarting the index makes the bytes drawn from random_table known in advance, and its
        // final value tells how many were used.
        s.g.math.random_index = random_index;
        draw_objects(s.g);
    }
    // Depths in list order, limited to draw_count so that the end mark and stale entries behind it
    // are not read.
    std::vector<uint16_t> depths() const {
        std::vector<uint16_t> out;
        for (int i = 0; i < v.draw_count; ++i) out.push_back(depth_of(v.draw_list[i]));
        return out;
    }
    // The cloud table is walked up to an end mark instead of by a count, so the mark has to follow
    // the single cloud.
    void add_cloud(int dx, int dz) {
        s.g.career.mission.clouds_on = 1;
        w.cloud_table[0] = s.at(dx, 0, dz, kind::kCloud, bank::kCloud);
        mark_table_end(w.cloud_table[1]);
    }
};

TEST_F(ObjectPass, FarAircraftAreRecycledNearThePlayerWithTheRandomByte) {
    // With F0h as the low byte, adding either random byte overflows it, which shows that the carry
    // is dropped and the high byte stays as it was.
    w.flight.pos_x = 0x00F0;
    struct Case {
        int dx;
        uint8_t random_index;
        int16_t new_x;  // the x the record is left with
    };
    const Case cases[] = {
        {1100, 0, 0x00F0 + 1100},  // between range and 1152: left alone
        {1151, 0, 0x00F0 + 1151},
        // 1152: r = 8Ch, bit 0 clear: 768 ahead, and 8Ch added to the low byte without carry: 037Ch
        {1152, 0, 0x037C},
        // r = 9Bh, bit 0 set: 768 behind (FDF0h) and F0h + 9Bh = 18Bh leaves 8Bh: FD8Bh
        {-1152, 1, static_cast<int16_t>(0xFD8B)},
        {-30000, 1, static_cast<int16_t>(0xFD8B)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        s.objects({s.at(c.dx, 0, 300)});
        pass(c.random_index);
        EXPECT_EQ(record(1).x, c.new_x);
        // A case counts as moved when the expected x differs from the placed one. The 1100 and
        // 1151 cases therefore also check that no random byte is spent on a record left alone.
        const bool moved = c.new_x != static_cast<int16_t>(0x00F0 + c.dx);
        EXPECT_EQ(s.g.math.random_index, c.random_index + (moved ? 1 : 0));
        EXPECT_EQ(v.draw_count, 0) << "a moved record is drawn from the next frame on";
    }
}

// The limits depend on the kind. Aircraft and wrecks come back along z at 1152, while balloons and
// clouds are only skipped when far along z and come back along x alone, at 2046 and 8184.
TEST_F(ObjectPass, RangeBoxAndRecyclingByKind) {
    struct Case {
        const char* what;
        uint8_t kind_code;
        int dx, dalt, dz;
        bool x_moved, z_moved;
        size_t drawn;
    };
    const Case cases[] = {
        {"aircraft far along z", kind::kAircraft, 0, 0, 1152, false, true, 0},
        {"aircraft far in altitude", kind::kAircraft, 0, 1023, 300, false, false, 0},
        {"aircraft just inside", kind::kAircraft, 0, 0, 1022, false, false, 1},
        {"balloon far along z", kind::kBalloon, 0, 0, 3000, false, false, 0},
        {"balloon at 2046 along x", kind::kBalloon, 2046, 0, 300, true, false, 0},
        {"balloon at 2045 along x", kind::kBalloon, 2045, 0, 300, false, false, 0},
        {"balloon in range", kind::kBalloon, 0, 0, 2000, false, false, 1},
        {"cloud far along z", kind::kCloud, 0, 0, 9000, false, false, 0},
        {"cloud at 8184 along x", kind::kCloud, 8184, 0, 300, true, false, 0},
        {"dying balloon far along z", kind::kDyingBalloon, 0, 0, 3000, false, false, 0},
        {"wreck far along z", kind::kEffect, 0, 0, 1152, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The placed copy is kept because the pass rewrites the record in the table, and each axis
        // is compared with where it started.
        const WorldObject placed = s.at(c.dx, c.dalt, c.dz, c.kind_code);
        s.objects({placed});
        pass();
        EXPECT_EQ(record(1).x != placed.x, c.x_moved);
        EXPECT_EQ(record(1).z != placed.z, c.z_moved);
        // Altitude is not recycled, even for the aircraft that is out of range by altitude alone.
        EXPECT_EQ(record(1).alt, placed.alt);
        EXPECT_EQ(v.draw_count, c.drawn);
    }
}

TEST_F(ObjectPass, LiveBalloonInTheBoxArmsTheFlak) {
    s.objects({s.at(0, 300, 0, kind::kBalloon)});  // straight above: horizontal distance 0, not drawn
    pass();
    EXPECT_EQ(w.combat.flak_armed, 1);
    EXPECT_EQ(v.draw_count, 0);
    // Cleared by hand so that the 0 below proves that neither the live balloon outside the box nor
    // the dying one inside it arms the flak.
    w.combat.flak_armed = 0;
    s.objects({s.at(0, 0, 3000, kind::kBalloon), s.at(0, 0, 300, kind::kDyingBalloon)});
    pass();
    EXPECT_EQ(w.combat.flak_armed, 0);
}

TEST_F(ObjectPass, RecordAtTheCameraColumnIsNeitherDrawnNorACollision) {
    // The first record is 200 above the camera with no horizontal distance. It is passed over
    // without ending the walk, so the one entry counted is the second record.
    s.objects({s.at(0, 200, 0), s.at(0, 0, 300)});
    pass();
    EXPECT_EQ(v.draw_count, 1);
    EXPECT_EQ(w.combat.collision_timer, 0);
    EXPECT_EQ(player_object(w).life, 0);
}

// The limit is inclusive: at 257 the cloud is an ordinary entry, at 256 it fogs the window and
// gets no entry.
TEST_F(ObjectPass, CloudContainsTheViewpointUpTo256) {
    add_cloud(0, 257);
    pass();
    EXPECT_EQ(w.combat.in_cloud, 0);
    ASSERT_EQ(v.draw_count, 1);
    EXPECT_EQ(size_class_of(v.draw_list[0]), 3);

    add_cloud(0, 256);
    pass();
    EXPECT_EQ(w.combat.in_cloud, 1);
    EXPECT_EQ(v.draw_count, 0);
    // Fogged: the view window in text colour, nothing outside it.
    EXPECT_TRUE(s.all_of(17, 33, 303, 119, 15));
    // These two pixels lie just left of and just below the fogged window.
    EXPECT_EQ(s.pixel(16, 60), 0);
    EXPECT_EQ(s.pixel(100, 120), 0);

    // Clouds off: the table is not walked at all.
    w.combat.in_cloud = 0;
    // The cloud is still in the table at 256, so only the switch keeps in_cloud at 0.
    s.g.career.mission.clouds_on = 0;
    pass();
    EXPECT_EQ(w.combat.in_cloud, 0);
}

// The third record, a few units from the viewpoint, is the collision. It stops the object table
// only; the bullet table is still walked, which gives the third entry.
TEST_F(ObjectPass, CollisionWithTheThirdRecordEndsTheObjectWalk) {
    s.objects({s.at(0, 0, 400), s.at(-100, 0, 500), s.at(5, 3, 0), s.at(0, 0, 600), s.at(2000, 0, 300)});
    w.bullet_table[0] = s.at(10, 0, 200, kind::kEffect, bank::kBullet);
    w.bullet_count = 1;
    pass(10);
    // r1 = 93h, r2 = 2Dh: (13h) + (0Dh) = 32.
    EXPECT_EQ(player_object(w).life, (random_table[10] & 0x1F) + (random_table[11] & 0x0F));
    EXPECT_EQ(player_object(w).life, 32);
    EXPECT_EQ(w.combat.collision_timer, 6);
    // The collision takes two bytes, 10 to 12. Recycling the fifth record would have taken a
    // third.
    EXPECT_EQ(s.g.math.random_index, 12) << "the fifth record, far along x, is not recycled";
    EXPECT_EQ(record(5).x, s.at(2000, 0, 0).x);
    // Records 1 and 2 and the bullet are drawn; records 4 and 5 are not.
    EXPECT_EQ(v.draw_count, 3);
}

// Each effect here is within 8 units, close enough for an object record to collide. They are
// dropped instead, without a draw entry or a random byte.
TEST_F(ObjectPass, EffectsCloseToTheViewpointNeverCollide) {
    w.bullet_table[0] = s.at(3, 0, 4, kind::kEffect, bank::kBullet);  // 5 units away
    w.bullet_count = 1;
    w.smoke_table[0] = s.at(0, 0, 8, kind::kEffect, bank::kSmokeSmallest);
    w.smoke_count = 1;
    w.flak_burst[0] = s.at(6, 0, 0, kind::kEffect, bank::kFlakBurst);
    pass();
    EXPECT_EQ(w.combat.collision_timer, 0);
    EXPECT_EQ(player_object(w).life, 0);
    EXPECT_EQ(s.g.math.random_index, 0);
    EXPECT_EQ(v.draw_count, 0);
    // A dying aircraft in the object table still collides.
    s.objects({s.at(0, 0, 8, kind::kEffect)});
    pass();
    EXPECT_EQ(w.combat.collision_timer, 6);
}

TEST_F(ObjectPass, TablesWithoutCountsAreSkipped) {
    w.bullet_table[0] = s.at(0, 0, 300, kind::kEffect, bank::kBullet);
    w.enemy_bullet_table[0] = s.at(0, 0, 310, kind::kEffect, bank::kBullet);
    w.smoke_table[0] = s.at(0, 0, 320, kind::kEffect, bank::kSmokeSmallest);
    w.flak_burst[0] = s.at(0, 0, 330, kind::kEffect, bank::kFlakBurst);
    pass();
    // 330 straight ahead measures 331 (the distance rounds a little long), depth 327.
    EXPECT_EQ(depths(), (std::vector<uint16_t>{327})) << "only the burst, whose table has no count";
    // The records have been in their tables since the first pass; raising the counts is what
    // brings them into the walk.
    w.bullet_count = 1;
    w.enemy_bullet_count = 1;
    w.smoke_count = 1;
    pass();
    // Entries of different tables share one sorted list: burst, smoke, enemy bullet, bullet, from
    // 330 down to 300 units ahead.
    EXPECT_EQ(depths(), (std::vector<uint16_t>{327, 317, 307, 297}));
}

TEST_F(ObjectPass, EntriesCarryDepthSizeClassAndProjection) {
    // (300, 400, 500) gives a horizontal distance of 584 and a full one of 705.
    s.objects({s.at(300, 400, 500), s.at(0, 0, 500, kind::kBalloon, bank::kBalloon)});
    pass();
    ASSERT_EQ(v.draw_count, 2);
    const DrawEntry& aircraft = v.draw_list[0];
    // Depth is the full distance less 4: 705 gives 701 here, and 331 gives 327 in the burst case.
    EXPECT_EQ(depth_of(aircraft), 701);
    EXPECT_EQ(size_class_of(aircraft), 0);
    EXPECT_EQ(aircraft.turned, 1);
    const DrawEntry& balloon = v.draw_list[1];
    EXPECT_EQ(depth_of(balloon), 497);
    EXPECT_EQ(size_class_of(balloon), 1);
    EXPECT_EQ(balloon.screen_x, 160);
    EXPECT_EQ(balloon.screen_y, 95);
    // The end mark sits in the slot right after the last entry, at index draw_count.
    EXPECT_EQ(v.draw_list[2].depth_word, kDrawListEnd);
    EXPECT_EQ(s.g.math.dist_flat, 500) << "the distances of the last record walked";
}

// Sorting must be stable. The walk meets x offsets -80, -40, 0, 40, 80 and the list has to come
// out as -40, 40, 0, -80, 80.
TEST_F(ObjectPass, FarToNearWithEqualDepthsInWalkingOrder) {
    // Mirror pairs at equal depth, told apart by their screen x: near, far, middle, far, near.
    s.objects({s.at(-80, 0, 300), s.at(-40, 0, 600), s.at(0, 0, 400), s.at(40, 0, 600), s.at(80, 0, 300)});
    pass();
    ASSERT_EQ(v.draw_count, 5);
    std::vector<std::pair<uint16_t, int>> order;
    for (int i = 0; i < 5; ++i) order.emplace_back(depth_of(v.draw_list[i]), v.draw_list[i].screen_x);
    EXPECT_EQ(order[0].first, order[1].first);
    EXPECT_LT(order[0].second, order[1].second) << "equal depths keep their walking order";
    EXPECT_GT(order[1].first, order[2].first);
    EXPECT_GT(order[2].first, order[3].first);
    EXPECT_EQ(order[3].first, order[4].first);
    EXPECT_LT(order[3].second, order[4].second);
}

TEST_F(ObjectPass, OutsideViewMeasuresFromTheChaseCamera) {
    s.g.platform.outside_view = 0xFF;
    s.g.platform.look_angle = 0x50;
    // Level flight toward +z, zoom 0: the camera sits 49 units to -x and 118 to -z of the aircraft.
    s.objects({s.at(0, 0, 0)});
    pass();
    EXPECT_EQ(v.camera_x, -49);
    EXPECT_EQ(v.camera_alt, 1000);
    EXPECT_EQ(v.camera_z, -118);
    EXPECT_EQ(w.combat.collision_timer, 0) << "the aircraft's own position is not the viewpoint";
    // A record at the camera collides there.
    s.objects({s.at(-49, 0, -116)});
    // Two units off the camera along z, since a record with no horizontal distance at all would be
    // passed over instead of colliding.
    pass();
    EXPECT_EQ(w.combat.collision_timer, 6);
}

// Calls draw_frame instead of the pass alone, because the burning step runs later in the frame.
// The entry must keep the old position and bank while the record moves on.
TEST_F(ObjectPass, BurningAndSmokeStepsChangeTheWorldOnlyAfterTheListIsBuilt) {
    WorldObject burning = s.at(0, 0, 300, kind::kEffect, 16);
    burning.life = 20;
    burning.speed = 16;
    s.objects({burning});
    draw_frame(s.g);
    ASSERT_EQ(v.draw_count, 1);
    EXPECT_EQ(v.draw_list[0].screen_x, 160) << "drawn where it was when the list was made";
    EXPECT_EQ(v.draw_list[0].picture_bank, image_bank_table[16]);
    const WorldObject& after = record(1);
    // Any one of the three fields may show the step, so the test does not depend on which of them
    // it changes.
    EXPECT_TRUE(after.life != burning.life || after.x != burning.x || after.bank != burning.bank)
        << "the burning step has moved it on for the next frame";
}

}  // namespace
