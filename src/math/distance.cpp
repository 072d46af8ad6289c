#include "math/distance.h"

#include "math/atan.h"
#include "math/trig.h"
#include "shell/game.h"

Hypotenuse hyp(uint16_t p, uint16_t q) {
    const uint16_t m = p > q ? p : q;
    const uint16_t n = p > q ? q : p;
    // A magnitude of 32768 reads as a negative word; it never fits, whichever way it is read.
    const Angle8 a = atan8(as_signed(m), as_signed(n));
    const int16_t w = cos8(a);
    const int32_t signed_m = as_signed(m);
    if (!division_fits(signed_m, w)) return {true, 0};
    return {false, static_cast<uint16_t>(signed_m * 256 / w)};
}

Distances distance_of(int16_t dx, int16_t dalt, int16_t dz) {
    const uint16_t a = magnitude16(dx);
    const uint16_t b = magnitude16(dalt);
    const uint16_t d = magnitude16(dz);
    // The pair of horizontal and vertical, once dz or dalt has been dropped.
    const auto with_alt_only = [&]() -> Distances {
        const Hypotenuse full = hyp(a, b);
        return {a, full.overflow ? b : full.length};
    };
    const auto level = [&]() -> Distances {
        if (d == 0) return {a, a};
        const Hypotenuse flat = hyp(d, a);
        return flat.overflow ? Distances{a, a} : Distances{flat.length, flat.length};
    };
    if (a == 0 && d == 0) return {0, b};
    if (a == 0) {
        const Hypotenuse full = hyp(d, b);
        return full.overflow ? Distances{0, b} : Distances{d, full.length};
    }
    if (b == 0) return level();
    if (d == 0) return with_alt_only();
    const Hypotenuse flat = hyp(a, d);
    if (flat.overflow) return with_alt_only();
    const Hypotenuse full = hyp(b, flat.length);
    if (full.overflow) return level();
    return {flat.length, full.length};
}

Distances distance(Game& g, int16_t dx, int16_t dalt, int16_t dz) {
    const Distances result = distance_of(dx, dalt, dz);
    g.math.dist_flat = result.flat;
    g.math.dist_3d = result.full;
    return result;
}
