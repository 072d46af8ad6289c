/*
 * Checks the world's fixed-size record tables: how they start, how a walk passes over them, how a
 * slot is closed up and how they appear in the JSON dump. A table is a run of WorldObject records
 * closed by one whose first word is FFFFh; before that, a life of 0 marks an empty slot. Each
 * fixture test gets a Game of its own, so records written by one test do not reach the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "pc/pc.h"
#include "shell/game_dump.h"
#include "shell/state_dump.h"
#include "sim/world_tables.h"
#include "support/fake_host.h"

namespace {
// The members' order matters: pc is built from host and g from pc, and they go away in reverse.
struct WorldFixture : ::testing::Test {
    FakeHost host;
    Pc pc{host};
    Game g{pc};
};

template <class Table>
void expect_empty_effects(const Table& table, size_t slots, uint16_t bank_entry) {
    // A failed ASSERT leaves only this helper, before the loop could index past a shorter table;
    // the calling test goes on.
    ASSERT_EQ(table.size(), slots + 1);
    for (size_t i = 0; i < slots; ++i) {
        EXPECT_EQ(table[i].life, 0);
        EXPECT_EQ(table[i].kind, kind::kEffect);
        EXPECT_EQ(table[i].bank, bank_entry);
        EXPECT_EQ(table[i].x, 0);
        EXPECT_FALSE(is_table_end(table[i]));
    }
    EXPECT_TRUE(is_table_end(table[slots]));
}

TEST_F(WorldFixture, TablesStartEmptyWithTheirEndWordBehindTheLastSlot) {
    expect_empty_effects(g.world.bullet_table, 10, bank::kBullet);
    expect_empty_effects(g.world.enemy_bullet_table, 26, bank::kBullet);
    expect_empty_effects(g.world.flak_burst, 1, bank::kFlakBurst);
    expect_empty_effects(g.world.smoke_table, 25, bank::kSmokeSmallest);
    EXPECT_EQ(g.world.object_table.size(), 21u);
    EXPECT_TRUE(is_table_end(g.world.object_table[20]));
    EXPECT_TRUE(is_table_end(g.world.cloud_table[20]));
    EXPECT_EQ(g.world.flight.airspeed, 90);
    EXPECT_EQ(g.world.bullet_count, 0);
}

TEST(WorldObjectRecord, IsSixteenBytesAndEndsATableOnlyWithFFFFh) {
    EXPECT_EQ(sizeof(WorldObject), 16u);
    WorldObject r;
    r.life = 0xFF;
    r.kind = kind::kCloud;  // a cloud's first word is 83FFh
    EXPECT_FALSE(is_table_end(r));
    r.kind = 0xFF;
    EXPECT_TRUE(is_table_end(r));
    // The low byte is the life and the high byte the kind, so both must be FFh to end a table.
    set_first_word(r, 0x80A0);
    EXPECT_EQ(r.life, 0xA0);
    EXPECT_EQ(r.kind, 0x80);
    EXPECT_EQ(first_word(r), 0x80A0);
}

TEST_F(WorldFixture, AWalkSkipsEmptySlotsAndStopsAtTheEndWord) {
    auto& t = g.world.object_table;
    t[0].life = 160;
    t[1].life = 0;  // a gone object stays in its slot
    t[2].life = 84;
    t[3].life = 1;
    mark_table_end(t[4]);
    t[5].life = 99;  // past the end: never seen
    std::vector<size_t> seen;
    // Starting at slot 1 leaves out the live slot 0. The result is the slot of the end record,
    // here 4.
    const size_t end = walk_table(t, 1, [&](WorldObject&, size_t slot) { seen.push_back(slot); });
    EXPECT_EQ(seen, (std::vector<size_t>{2, 3}));
    EXPECT_EQ(end, 4u);

    seen.clear();
    walk_table(t, 0, [&](WorldObject&, size_t slot) {
        seen.push_back(slot);
        // Returning false stops the walk: slot 0 gives true, slot 1 is empty, slot 2 gives false,
        // and the live slot 3 is not reached.
        return slot < 2;  // a collision ends the walk at once
    });
    EXPECT_EQ(seen, (std::vector<size_t>{0, 2}));
}

TEST_F(WorldFixture, AWalkOfAFullTableStopsAtTheWordBehindIt) {
    // The loop also visits the end record. Setting its life to 6 would turn FFFFh into FF06h and
    // leave the walk no end.
    for (WorldObject& r : g.world.enemy_bullet_table)
        if (!is_table_end(r)) r.life = 6;
    int count = 0;
    walk_table(g.world.enemy_bullet_table, 0, [&](WorldObject&, size_t) { ++count; });
    EXPECT_EQ(count, 26);
}

TEST_F(WorldFixture, DumpShowsRecordsByFieldUpToTheEndWordAndEveryVariable) {
    auto& t = g.world.object_table;
    t[0].life = 160;
    t[0].x = -5;
    t[1].life = 96;
    // As a signed byte FCh is -4, which is how the dump must print it.
    t[1].roll = 0xFC;
    t[1].side_skill = 3;
    mark_table_end(t[2]);
    g.world.flight.fuel = -3;
    g.world.combat.collision_timer = 6;
    g.math.random_index = 17;
    g.math.view_trig.cos_roll = -255;

    StateDump dump;
    // Both dumps add their members to this one open object.
    dump.begin_object();
    dump_state(g.world, dump);
    dump_state(g.math, dump);
    dump.end_object();
    const std::string& json = dump.json();
    EXPECT_NE(json.find(R"("object_table":[{"life":160,"kind":0,"x":-5,"alt":0,"z":0,"bank":0,"heading":0,)"
                        R"("speed":0,"roll":0,"pitch":0,"rounds":0,"side_skill":0},{"life":96,)"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("roll":-4,"pitch":0,"rounds":0,"side_skill":3}],"cloud_table":[)"),
              std::string::npos);
    for (const char* name :
         {"\"bullet_count\":0", "\"enemy_bullet_count\":0", "\"smoke_count\":0", "\"flak_burst\":[",
          "\"smoke_table\":[", "\"fuel\":-3", "\"throttle_speed_cap\":160", "\"airspeed\":90",
          "\"collision_timer\":6", "\"in_cloud\":0", "\"friendly_hits\":0", "\"random_index\":17",
          "\"view_trig\":{\"sin_heading\":0,\"sin_roll\":0,\"sin_pitch\":0,\"cos_heading\":0,"
          "\"cos_roll\":-255",
          "\"object_trig\":{", "\"dist_3d\":0", "\"obj_pitch\":0"})
        EXPECT_NE(json.find(name), std::string::npos) << name;
}
}  // namespace

namespace {
TEST_F(WorldFixture, ClosingUpMovesTheLaterSlotsDownWithTheEmptyOnePastThem) {
    auto& t = g.world.bullet_table;
    // Each x tells which record it was, so the moves can be followed: 100, 101, 102.
    for (uint8_t i = 0; i < 3; ++i) {
        t[i].life = static_cast<uint8_t>(5 - i);
        t[i].x = static_cast<int16_t>(100 + i);
    }
    g.world.bullet_count = 3;
    close_up_slot(t, g.world.bullet_count, 0);
    EXPECT_EQ(g.world.bullet_count, 2);
    EXPECT_EQ(t[0].x, 101);
    EXPECT_EQ(t[1].x, 102);
    EXPECT_EQ(t[2].life, 0);  // slot 3 was empty and came down; slots 2 and 3 are both dead now
    EXPECT_EQ(t[3].life, 0);
    EXPECT_EQ(t[2].bank, bank::kBullet);
}

TEST_F(WorldFixture, ClosingUpAFullSmokeTableKeepsItsEndWord) {
    // With all 25 slots live, the record behind the last one is the end record. Moving it down
    // like an empty slot would put FFFFh in slot 24, so that slot must come out empty but not as
    // an end.
    auto& t = g.world.smoke_table;
    for (uint8_t i = 0; i < 25; ++i) {
        t[i].life = 12;
        t[i].x = i;
    }
    g.world.smoke_count = 25;
    t[3].life = 0;
    close_up_slot(t, g.world.smoke_count, 3);
    EXPECT_EQ(g.world.smoke_count, 24);
    EXPECT_EQ(t[3].x, 4);
    EXPECT_EQ(t[23].x, 24);
    EXPECT_EQ(t[24].life, 0);
    EXPECT_FALSE(is_table_end(t[24]));
    EXPECT_TRUE(is_table_end(t[25]));
    int live = 0;
    // This count would also be 24 with an end word in slot 24; the checks above tell the two
    // apart.
    walk_table(t, 0, [&](WorldObject&, size_t) { ++live; });
    EXPECT_EQ(live, 24);
}
}  // namespace
