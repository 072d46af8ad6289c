/*
 * Checks the firing of the player's gun and the flight, removal and hits of bullets on both sides.
 * Bullets sit in tables whose live entries come first, with a count beside each table. Every
 * update moves a live bullet one step of 125 units and takes one from its life; a bullet at life 0
 * keeps its slot until the next update removes it. Hits are read from the combat counters and from
 * the life left in the target.
 */
#include "sim/bullets.h"

#include "sim/combat_fixture.h"
#include "sim/guns.h"

namespace {
struct Bullets : CombatFixture {
    // One frame of the game counts as two updates, which is why the tests' frame numbers are half
    // their step numbers.
    void player_bullet_steps() {
        update_player_bullets(g);
        update_player_bullets(g);
    }
    void enemy_bullet_steps() {
        update_enemy_bullets(g);
        update_enemy_bullets(g);
    }
    // Appends after the live entries and raises the count. The bullet flies along +x, and its
    // rounds field carries the hit size. The returned reference names a slot, not a bullet: after
    // a removal it may show the next bullet.
    WorldObject& enemy_bullet(int16_t x, uint8_t hit_size) {
        WorldObject& b = w.enemy_bullet_table[w.enemy_bullet_count++];
        b.life = 6;
        b.kind = kind::kEffect;
        b.x = x;
        b.alt = 4000;
        b.z = 0;
        b.heading = 0;
        b.pitch = 0;
        b.rounds = hit_size;
        return b;
    }
};

TEST_F(Bullets, ThePlayersGunFiresAlongHisHeadingAndPitchUntilNineAreAliveOrTheAmmoIsGone) {
    w.flight.pos_x = 10;
    w.flight.pos_z = -20;
    w.flight.heading = 70;
    w.flight.pitch = -5;
    w.flight.ammo = 10;
    fire_player_gun(g);
    const WorldObject& b = w.bullet_table[0];
    EXPECT_EQ(b.life, 5);
    EXPECT_EQ(b.kind, kind::kEffect);
    EXPECT_EQ(b.x, 10);
    EXPECT_EQ(b.alt, 4000);
    EXPECT_EQ(b.z, -20);
    EXPECT_EQ(b.heading, 70);
    EXPECT_EQ(b.speed, 0xFF);
    EXPECT_EQ(b.roll, 0);
    // The pitch of -5 is kept as an unsigned byte: 256 - 5 = 251.
    EXPECT_EQ(b.pitch, 251);
    EXPECT_EQ(b.bank, bank::kBullet);
    for (int shot = 2; shot <= 10; ++shot) fire_player_gun(g);
    EXPECT_EQ(w.bullet_count, 9);
    // Ten rounds less nine shots leaves one, so it was the full table that refused the tenth shot,
    // not a lack of ammo.
    EXPECT_EQ(w.flight.ammo, 1);  // the tenth shot was refused and cost nothing
    EXPECT_EQ(w.bullet_table[9].life, 0);

    // The opposite case: the table has room, but there is no round left.
    w.bullet_count = 0;
    w.flight.ammo = 0;
    fire_player_gun(g);
    EXPECT_EQ(w.bullet_count, 0);
    EXPECT_EQ(w.flight.ammo, 0);
}

TEST_F(Bullets, APlayersBulletFliesFiveStepsOf125AndIsGoneInItsThirdFrame) {
    fire_player_gun(g);  // heading 192: along +z
    const WorldObject& b = w.bullet_table[0];
    player_bullet_steps();
    EXPECT_EQ(b.z, 250);
    EXPECT_EQ(b.life, 3);
    player_bullet_steps();
    EXPECT_EQ(b.z, 500);
    EXPECT_EQ(b.life, 1);
    update_player_bullets(g);
    EXPECT_EQ(b.z, 625);
    EXPECT_EQ(b.life, 0);
    // The fifth step used up the life, yet the bullet is still counted; the sixth update takes it
    // out.
    EXPECT_EQ(w.bullet_count, 1);
    update_player_bullets(g);
    EXPECT_EQ(w.bullet_count, 0);
    EXPECT_EQ(c.friendly_hits, 0);
}

TEST_F(Bullets, AnOpponentsBulletFliesSixStepsAndIsRemovedInItsFourthFrame) {
    WorldObject& b = enemy_bullet(-5000, 64);
    for (int frame = 0; frame < 3; ++frame) enemy_bullet_steps();
    EXPECT_EQ(b.x, -5000 + 6 * 125);
    EXPECT_EQ(b.life, 0);
    EXPECT_EQ(w.enemy_bullet_count, 1);
    update_enemy_bullets(g);
    EXPECT_EQ(w.enemy_bullet_count, 0);
}

TEST_F(Bullets, ARemovedBulletClosesUpItsTableWithTheFirstSlotPastTheLiveOnes) {
    for (int16_t x : {1000, 2000, 3000}) enemy_bullet(x, 64);
    w.enemy_bullet_table[0].life = 0;
    w.enemy_bullet_table[3].x = 4444;  // past the live ones: empty
    update_enemy_bullets(g);
    EXPECT_EQ(w.enemy_bullet_count, 2);
    // One update both closes the gap and moves the bullets that slid down: 2000 + 125 and 3000 +
    // 125, each with life 6 - 1 = 5. None misses its step by changing slots.
    EXPECT_EQ(w.enemy_bullet_table[0].x, 2125);
    EXPECT_EQ(w.enemy_bullet_table[1].x, 3125);
    EXPECT_EQ(w.enemy_bullet_table[1].life, 5);
    // Slot 2 now holds a copy of slot 3, and as neither is live, neither has moved.
    for (int slot : {2, 3}) {
        EXPECT_EQ(w.enemy_bullet_table[slot].life, 0);
        EXPECT_EQ(w.enemy_bullet_table[slot].x, 4444);
    }
}

struct DiveCase {
    int8_t pitch;
    bool strikes_himself;
};

TEST_F(Bullets, FromADiveOf42OrMoreThePlayersFirstStepStrikesHisOwnAircraft) {
    const DiveCase cases[] = {{41, false}, {42, true}, {50, true}, {64, true}};
    w.flight.heading = 0;
    for (const DiveCase& k : cases) {
        w.flight.pitch = k.pitch;
        player_object(w).life = 160;
        c = {};
        // Fixes the random draw so that a hit costs exactly 8: 160 - 8 = 152.
        draw_next_from(kDrawDamage8);
        fire_player_gun(g);
        update_player_bullets(g);
        EXPECT_EQ(c.friendly_hits, k.strikes_himself ? 1 : 0) << int(k.pitch);
        EXPECT_EQ(c.player_hit, k.strikes_himself ? 1 : 0) << int(k.pitch);
        EXPECT_EQ(c.hit_scored, 0);
        EXPECT_EQ(player_object(w).life, k.strikes_himself ? 152 : 160) << int(k.pitch);
        // The low byte is the life left, 5 - 1 = 4, for a bullet still flying; a bullet that
        // struck has its whole first word cleared.
        EXPECT_EQ(first_word(w.bullet_table[0]), k.strikes_himself ? 0 : 0x8004) << int(k.pitch);
        // Empties the table so that the next case fires into slot 0 again, the slot the checks
        // read.
        w.bullet_count = 0;
    }
}

struct ScoreCase {
    uint8_t side_skill;
    uint8_t life;
    uint8_t hit_scored, kill_scored, friendly_hits;
};

TEST_F(Bullets, APlayersHitScoresOnTheOtherSideAndCountsAsFriendlyOnHisOwn) {
    const ScoreCase cases[] = {
        {nation::kGerman, 58, 1, 0, 0},   // left at 57
        {nation::kGerman, 57, 1, 1, 0},   // left at 56: "GOT'EM"
        {nation::kGerman, 40, 1, 1, 0},   // already low: "GOT'EM" again
        {nation::kBritish, 57, 0, 0, 1},  // a wingman
    };
    // The target stands exactly where the first step along heading 0 ends, so a single update is
    // enough for a hit.
    WorldObject& target = place(aircraft(0, 125, 4000, 0));
    w.flight.heading = 0;
    // With a damage of 1 the kill flag turns on when 56 or less is left. It tells of a low life,
    // not of a change, so life 40 raises it too. The wingman also ends at 56 but raises only
    // friendly_hits.
    for (const ScoreCase& k : cases) {
        target.side_skill = k.side_skill;
        target.life = k.life;
        c = {};
        draw_next_from(kDrawDamage1);
        fire_player_gun(g);
        update_player_bullets(g);
        EXPECT_EQ(target.life, k.life - 1);
        EXPECT_EQ(c.hit_scored, k.hit_scored) << int(k.life);
        EXPECT_EQ(c.kill_scored, k.kill_scored) << int(k.life);
        EXPECT_EQ(c.friendly_hits, k.friendly_hits) << int(k.life);
        EXPECT_EQ(c.player_hit, 0);
        w.bullet_count = 0;
    }
}

TEST_F(Bullets, AnOpponentsBulletStrikesWithItsOwnHitSizeAndRaisesOnlyPlayerHit) {
    player_object(w).x = 0;
    // The first step lands 101 units short of the player: inside a box of 104, outside one of 96.
    enemy_bullet(-226, 96);
    enemy_bullet(-226, 104);
    update_enemy_bullets(g);
    // The bullet with the smaller box flies on with life 6 - 1 = 5, so the single hit comes from
    // the other one: -226 + 125 = -101.
    EXPECT_EQ(first_word(w.enemy_bullet_table[0]), 0x8005);
    EXPECT_EQ(first_word(w.enemy_bullet_table[1]), 0);
    EXPECT_EQ(c.player_hit, 1);
    EXPECT_EQ(c.hit_scored, 0);
    EXPECT_EQ(c.friendly_hits, 0);
    EXPECT_LT(player_object(w).life, 160);
}
}  // namespace
