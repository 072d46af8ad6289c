#include "view/picture_choice.h"

#include "data/image_areas.h"
#include "game/game.h"
#include "math/atan.h"
#include "math/wrap.h"

namespace {

// The roll and pitch of the object and what they do to its picture.
struct Attitude {
    uint8_t base;  // first picture of the aspect step
    int8_t r;      // roll and pitch, negated when the picture is mirrored
    int8_t p;
    uint8_t rotation;   // on-screen turn so far
    uint8_t elevation;  // the viewer's elevation band angle, corrected by roll and pitch
};

void apply_roll(Attitude& a, uint8_t object_roll) {
    if (a.r == 0) return;
    if (a.base <= 7) a.rotation = wrap_u8(-object_roll);
    if (a.base >= 27) a.rotation = object_roll;
    if (a.base >= 7 && a.base <= 27) a.elevation = wrap_u8(a.elevation + a.r);
}

void apply_pitch(Attitude& a, uint8_t object_pitch) {
    if (a.p == 0) return;
    if (a.base <= 7) a.elevation = wrap_u8(a.elevation - object_pitch);
    if (a.base >= 27) a.elevation = wrap_u8(a.elevation + object_pitch);
    if (a.base >= 12 && a.base <= 22) a.rotation = wrap_u8(a.rotation - a.p);
}

}  // namespace

uint16_t bank_area(uint16_t bank_entry) {
    return bank_entry < image_bank_table.size() ? image_bank_table[bank_entry] : image_area::kNone;
}

void choose_picture(Game& g, const WorldObject& object, uint16_t dist_flat, int16_t alt_difference,
                    DrawEntry& entry) {
    entry.picture_bank = bank_area(object.bank);
    if (object.kind & kind::kEffect) {
        entry.turned = 0;
        entry.picture = 0;
        return;
    }
    entry.turned = 1;

    // The aspect looks only at the headings: 0 nose-on, 64 broadside, 128 tail-on.
    const uint8_t yaw = wrap_u8(g.world.flight.heading + g.platform.look_angle);
    int aspect = as_signed(wrap_u8(0xC0 - yaw - object.heading));
    Attitude a{0, as_signed(object.roll), as_signed(object.pitch), 0, 0};
    entry.mirrored = 0;
    if (aspect < 0) {
        aspect = -aspect;
        a.r = wrap_s8(-a.r);
        a.p = wrap_s8(-a.p);
        entry.mirrored = 0xFF;
    }
    a.base = aspect_pictures[(2 * aspect) / 21];
    a.elevation = atan8(static_cast<int16_t>(dist_flat), alt_difference);
    apply_roll(a, object.roll);
    apply_pitch(a, object.pitch);

    const int8_t e = as_signed(a.elevation);
    if (e <= -54) {
        entry.picture = 0;  // steeply below the viewer
        a.rotation = wrap_u8(object.heading + 0x80);
    } else if (e >= 55) {
        entry.picture = 1;  // steeply above
        a.rotation = object.heading;
    } else {
        const int band = e <= -32 ? 0 : e <= -12 ? 1 : e <= 10 ? 2 : e <= 32 ? 3 : 4;
        entry.picture = static_cast<uint16_t>(a.base + band);
    }
    entry.rotation = wrap_u8(a.rotation + g.view.view_roll);
}
