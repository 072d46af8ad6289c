#include "math/distance.h"

#include <array>

#include "game/game.h"
#include "math/atan.h"
#include "math/trig.h"
#include "math/wrap.h"

namespace {
// ceil(2^32 / cos8(a)) for the angles 0..32 of atan8(m, n) with m >= n >= 0: multiplying by it and keeping
// the high word divides any m * 256 (below 2^23) by the cosine exactly.
constexpr std::array<uint32_t, 33> make_reciprocals() {
    std::array<uint32_t, 33> r{};
    for (int a = 0; a <= 32; ++a) {
        const uint64_t w = static_cast<uint64_t>(cos8(static_cast<Angle8>(a)));
        r[a] = static_cast<uint32_t>(((uint64_t{1} << 32) + w - 1) / w);
    }
    return r;
}
constexpr std::array<uint32_t, 33> cosine_reciprocals = make_reciprocals();
}  // namespace

Hypotenuse hyp(uint16_t p, uint16_t q) {
    const uint16_t m = p > q ? p : q;
    const uint16_t n = p > q ? q : p;
    // A magnitude of 32768 never fits, whether it is read as 32768 or as the word -32768.
    if (m > 32767) return {true, 0};
    const uint8_t a = m == n ? 32 : octant_base(n, m);  // atan8(m, n)
    if (!division_fits(m, cos8(a))) return {true, 0};
    const uint64_t scaled = static_cast<uint64_t>(m) << 8;
    return {false, static_cast<uint16_t>((scaled * cosine_reciprocals[a]) >> 32)};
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
