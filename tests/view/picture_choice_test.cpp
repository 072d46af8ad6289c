/*
 * Checks how an object's attitude relative to the viewer selects a picture number, a mirror flag
 * and a rotation. Aspect selects one of seven groups of five pictures starting at 2, elevation
 * selects the band within the group, and roll and pitch either shift the band or turn the picture,
 * depending on the side seen. Steep views from above or below use pictures 0 and 1 instead, and
 * effects and clouds use a plain picture 0. Each case fills a record, runs the choice at distance
 * 1000 and reads back the entry.
 */
#include "view/picture_choice.h"

#include <gtest/gtest.h>

#include "data/image_areas.h"
#include "math/atan.h"
#include "view/view_fixture.h"

namespace {

// The player heads 192 and looks ahead (yaw 0), so an object's aspect is C0h minus its heading:
// heading 192 is nose-on, 128 broadside (a = 64), 0 the other broadside (a = -64), 64 tail-on.
class PictureChoice : public testing::Test {
  protected:
    ViewScreen s;

    // The altitude difference goes both into the record and into the call, so the two agree. The
    // 55h marks show whether mirrored and rotation were written at all.
    DrawEntry choose(uint8_t heading, int8_t roll, int8_t pitch, int16_t dalt = 0, uint8_t view_roll = 0,
                     uint8_t kind_code = kind::kAircraft, uint16_t bank_entry = 2) {
        WorldObject r = s.at(0, dalt, 1000, kind_code, bank_entry);
        r.heading = heading;
        r.roll = static_cast<uint8_t>(roll);
        r.pitch = static_cast<uint8_t>(pitch);
        s.g.view.view_roll = view_roll;
        DrawEntry e;
        e.mirrored = 0x55;  // left alone for plain pictures
        e.rotation = 0x55;
        choose_picture(s.g, r, 1000, dalt, e);
        return e;
    }
    // An altitude difference that puts the object at elevation `e` seen from 1000 units away.
    static int16_t altitude_for(int e) {
        // Inverts atan8 by trial, from the lowest altitude up, and returns the first difference
        // that gives the wanted elevation. If none does, the failure is recorded and the 0
        // returned only lets the test run on.
        for (int dalt = -16000; dalt <= 16000; ++dalt)
            if (static_cast<int8_t>(atan8(1000, static_cast<int16_t>(dalt))) == e)
                return static_cast<int16_t>(dalt);
        ADD_FAILURE() << "no altitude gives elevation " << e;
        return 0;
    }
};

// The picture is 2 + 5 * group + band. Heading 181 gives a = 11, group 1, and level flight is band
// 2, so 2 + 5 + 2 = 9. Negative aspects reuse the same pictures mirrored. The cases at 10 and 11,
// and at 115 and 116, sit on either side of a group limit.
TEST_F(PictureChoice, AspectStepsAndMirroring) {
    struct Case {
        uint8_t heading;
        uint16_t picture;
        uint8_t mirrored;
    };
    const Case cases[] = {
        {192, 4, 0},     // a = 0: nose-on group, level band (base + 2)
        {182, 4, 0},     // a = 10
        {181, 9, 0},     // a = 11: group 1
        {160, 14, 0},    // a = 32: group 2
        {128, 19, 0},    // a = 64: broadside
        {0, 19, 0xFF},   // a = -64: the same picture mirrored
        {76, 34, 0},     // a = 116: tail-on
        {77, 29, 0},     // a = 115: group 5
        {64, 34, 0xFF},  // a = -128 counts as 128, mirrored
        {202, 4, 0xFF},  // a = -10
    };
    for (const Case& c : cases) {
        const DrawEntry e = choose(c.heading, 0, 0);
        SCOPED_TRACE(int(c.heading));
        EXPECT_EQ(e.turned, 1);
        EXPECT_EQ(e.picture, c.picture);
        EXPECT_EQ(e.mirrored, c.mirrored);
        EXPECT_EQ(e.rotation, 0);
        EXPECT_EQ(e.picture_bank, image_bank_table[2]);
    }
}

TEST_F(PictureChoice, ElevationBands) {
    struct Case {
        int elevation;
        uint16_t picture;  // nose-on, base 2
    };
    // The elevations are the ends of the five bands, so a limit that shifts by one changes a
    // picture. The bands are not symmetric about 0: -11 is still level, 11 is not.
    const Case cases[] = {{-53, 2}, {-32, 2}, {-31, 3}, {-12, 3}, {-11, 4},
                          {10, 4},  {11, 5},  {32, 5},  {33, 6},  {54, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elevation);
        EXPECT_EQ(choose(192, 0, 0, altitude_for(c.elevation)).picture, c.picture);
    }
    // Steeply below: picture 0 turned by the object's heading + 80h + view_roll; above: picture 1.
    DrawEntry below = choose(150, 0, 0, altitude_for(-54), 10);
    EXPECT_EQ(below.picture, 0);
    // The sum wraps as a byte: 150 + 128 + 10 = 288 gives 32. Seen from the other side, the half
    // turn is absent and the result is 160.
    EXPECT_EQ(below.rotation, static_cast<uint8_t>(150 + 0x80 + 10));
    DrawEntry above = choose(150, 0, 0, altitude_for(55), 10);
    EXPECT_EQ(above.picture, 1);
    EXPECT_EQ(above.rotation, 160);
}

// Elevation is 0 throughout, so a change of band comes from roll or pitch alone. Seen along its
// axis, the aircraft turns with roll and changes band with pitch; seen broadside, the two swap.
// Groups in between take both effects from roll: at heading 172 the level picture 9 becomes 10 and
// is also turned by -20. The sign of the turn flips between nose-on and tail-on, and view_roll is
// added: 5 - 20 = -15.
TEST_F(PictureChoice, RollAndPitchTurnOrTiltThePicture) {
    struct Case {
        const char* what;
        uint8_t heading;
        int8_t roll, pitch;
        uint8_t view_roll;
        uint16_t picture;
        uint8_t rotation;
    };
    const Case cases[] = {
        {"nose-on rolled 20", 192, 20, 0, 0, 4, static_cast<uint8_t>(-20)},
        {"nose-on rolled 20, view rolled 5", 192, 20, 0, 5, 4, static_cast<uint8_t>(-15)},
        {"tail-on rolled 20", 72, 20, 0, 0, 34, 20},
        {"tail-on mirrored rolled 20", 64, 20, 0, 0, 34, 20},
        {"broadside rolled 20: only the band", 128, 20, 0, 0, 20, 0},
        {"other broadside rolled 20: mirrored band", 0, 20, 0, 0, 18, 0},
        {"group 1 rolled 20: turned and banded", 172, 20, 0, 0, 10, static_cast<uint8_t>(-20)},
        {"group 5 rolled 20: turned and banded", 92, 20, 0, 0, 30, 20},
        {"nose-on pitched 20", 192, 0, 20, 0, 3, 0},
        {"tail-on pitched 20", 72, 0, 20, 0, 35, 0},
        {"broadside pitched 20", 128, 0, 20, 0, 19, static_cast<uint8_t>(-20)},
        {"other broadside pitched 20", 0, 0, 20, 0, 19, 20},
        {"nose-on rolled and pitched", 192, 30, -20, 0, 5, static_cast<uint8_t>(-30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DrawEntry e = choose(c.heading, c.roll, c.pitch, 0, c.view_roll);
        EXPECT_EQ(e.picture, c.picture);
        EXPECT_EQ(e.rotation, c.rotation);
    }
}

// Roll and pitch of 20 would change an aircraft's picture, but here they have no effect, and the
// 55h marks survive because a plain picture leaves both fields alone.
TEST_F(PictureChoice, EffectsAndCloudsArePlainPictureZero) {
    const DrawEntry e = choose(192, 20, 20, 0, 0, kind::kCloud, bank::kCloud);
    EXPECT_EQ(e.turned, 0);
    EXPECT_EQ(e.picture, 0);
    EXPECT_EQ(e.picture_bank, image_bank_table[bank::kCloud]);
    EXPECT_EQ(e.mirrored, 0x55);
    EXPECT_EQ(e.rotation, 0x55);
    // Bank entry 99 yields the kNone area instead of a picture bank.
    EXPECT_EQ(choose(192, 0, 0, 0, 0, kind::kEffect, 99).picture_bank, image_area::kNone);
}

}  // namespace
