// The fast arctangent, hypotenuse and distance against plain versions of their rules: every division
// carried out, the tangent table searched entry by entry, the distance cases taken one after another.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "math/atan.h"
#include "math/distance.h"
#include "math/trig.h"

namespace {
// The largest k in 0..31 whose tangent is not above r.
int largest_k(uint32_t r) {
    // Reads all 32 entries without stopping early, so the result does not rely on the table
    // rising. When no entry is low enough, it is 0.
    int best = 0;
    for (int k = 0; k < 32; ++k)
        if (tangent_table[k] <= r) best = k;
    return best;
}

// Finds the angle from the magnitudes alone, then mirrors it by the signs; a full turn is 256. The
// values are widened before the minus, as 32768 does not fit in int16_t.
uint8_t plain_atan8(int16_t x, int16_t y) {
    const uint32_t ax = x < 0 ? static_cast<uint32_t>(-static_cast<int32_t>(x)) : static_cast<uint32_t>(x);
    const uint32_t ay = y < 0 ? static_cast<uint32_t>(-static_cast<int32_t>(y)) : static_cast<uint32_t>(y);
    int b;
    // Also takes x = y = 0, which gives 32 and keeps the divisions below away from zero.
    if (ay == ax) {
        b = 32;
    } else if (ay < ax) {
        // The ratio in 65536ths, halved: ay = 1 and ax = 2 give 32768, then 16384. As ay is below
        // ax, ax is not zero, and the product fits in 32 bits.
        b = largest_k((ay * 65536u / ax) / 2);
    } else {
        // Past the diagonal the ratio is turned over and the angle counted back from 64, the
        // quarter turn.
        b = 64 - largest_k((ax * 65536u / ay) / 2);
    }
    int angle;
    // With b = 32 the quadrants give 32, 96, -32 and 160; the mask at the end turns -32 into 224.
    // Zero counts as positive.
    if (x >= 0 && y >= 0)
        angle = b;
    else if (x < 0 && y >= 0)
        angle = 128 - b;
    else if (x >= 0)
        angle = -b;
    else
        angle = 128 + b;
    return static_cast<uint8_t>(angle & 0xFF);
}

// C++ division drops the fraction towards zero, so a negative inexact quotient needs one less:
// -200 / 128 is -1, and its floor is -2.
int32_t floor_div(int32_t a, int32_t b) {
    const int32_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

bool plain_division_fits(int32_t m, int32_t w) {
    // For m = 23039 the floor is 179, so q is 180 and w must be at least 181. At 23040 it must be
    // 182.
    const int32_t q = floor_div(m, 128) + 1;
    return (w < 0 ? -w : w) >= (q < 0 ? -q : q) + 1;
}

// hyp with its magnitudes handed on as the signed words the arctangent and the division take.
struct PlainHyp {
    bool overflow;
    // Set to 0 on overflow, so read it only when overflow is false.
    int32_t length;
};
PlainHyp plain_hyp(uint32_t p, uint32_t q) {
    // The larger magnitude goes first, which keeps the angle within 0..32. 32768 turns into -32768
    // here, for which the division would need a cosine of magnitude 256.
    const auto m = static_cast<int16_t>(static_cast<uint16_t>(p > q ? p : q));
    const auto n = static_cast<int16_t>(static_cast<uint16_t>(p > q ? q : p));
    const int16_t w = cos8(plain_atan8(m, n));
    if (!plain_division_fits(m, w)) return {true, 0};
    return {false, static_cast<int32_t>(m) * 256 / w};
}

Distances plain_distance(int16_t dx, int16_t dalt, int16_t dz) {
    const auto mag = [](int16_t v) { return static_cast<uint32_t>(v < 0 ? -static_cast<int32_t>(v) : v); };
    const uint32_t A = mag(dx), B = mag(dalt), D = mag(dz);
    uint32_t flat = 0, full = 0;
    // The altitude is left out: both results are the length of the dx, dz pair, or |dx| when that
    // overflows.
    const auto step3 = [&] {
        if (D == 0) {
            flat = full = A;
            return;
        }
        const PlainHyp h = plain_hyp(D, A);
        flat = full = h.overflow ? A : static_cast<uint32_t>(h.length);
    };
    // dz is left out: flat is |dx|, and full comes from dx and the altitude, or is |dalt| when
    // that pair overflows.
    const auto step4 = [&] {
        flat = A;
        const PlainHyp h = plain_hyp(A, B);
        full = h.overflow ? B : static_cast<uint32_t>(h.length);
    };
    // A lone value is taken as it is. Passed through plain_hyp it could grow, since the cosine of
    // angle 0 is a little under 256: 300 would become 301.
    if (A == 0 && D == 0) {
        flat = 0;
        full = B;
    } else if (A == 0) {
        const PlainHyp h = plain_hyp(D, B);
        if (h.overflow) {
            flat = 0;
            full = B;
        } else {
            flat = D;
            full = static_cast<uint32_t>(h.length);
        }
    } else if (B == 0) {
        // Tested before dz, so that dx alone also comes back unchanged through step3.
        step3();
    } else if (D == 0) {
        step4();
    } else {
        const PlainHyp f = plain_hyp(A, D);
        if (f.overflow) {
            step4();
        } else {
            // The level length serves as one side of the second triangle: 300 and 500 give 584,
            // and 584 with altitude 400 gives 705.
            const PlainHyp h = plain_hyp(B, static_cast<uint32_t>(f.length));
            if (h.overflow) {
                step3();
            } else {
                flat = static_cast<uint32_t>(f.length);
                full = static_cast<uint32_t>(h.length);
            }
        }
    }
    return {static_cast<uint16_t>(flat), static_cast<uint16_t>(full)};
}

// Values that sit on the edges: zero, one, the ends of the word, and the magnitudes where the
// division by the cosine stops fitting.
const std::vector<int16_t> kEdgeValues = {0,     1,     -1,    2,      -2,     3,     100,   -100,  181,
                                          255,   256,   -256,  1000,   -1000,  16384, 23039, 23040, -23040,
                                          32511, 32512, 32767, -32767, -32768, 12345, -4321};

// The multiplication wraps at 32 bits. The upper half is returned because the low bits of such a
// generator repeat after short cycles. The caller holds the state, so a fixed seed gives the same
// values in each run.
uint32_t next_random(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 16;
}

TEST(RulesAsWritten, BaseAngleForEveryRatio) {
    // Over the largest magnitude 32768 the ratio r is the smaller magnitude itself, so this walks every r.
    for (uint32_t small = 0; small < 32768; ++small)
        ASSERT_EQ(octant_base(static_cast<uint16_t>(small), 32768), largest_k(small)) << small;
}

TEST(RulesAsWritten, Atan8InEveryQuadrant) {
    for (int x = -400; x <= 400; ++x)
        for (int y = -400; y <= 400; ++y)
            ASSERT_EQ(atan8(static_cast<int16_t>(x), static_cast<int16_t>(y)),
                      plain_atan8(static_cast<int16_t>(x), static_cast<int16_t>(y)))
                << x << ", " << y;
    // The counter is an int because an int16_t could never pass 32767 to end the loop.
    for (int x = -32768; x <= 32767; ++x)
        for (const int16_t y : kEdgeValues) {
            const auto sx = static_cast<int16_t>(x);
            ASSERT_EQ(atan8(sx, y), plain_atan8(sx, y)) << x << ", " << y;
            ASSERT_EQ(atan8(y, sx), plain_atan8(y, sx)) << y << ", " << x;
        }
    uint32_t state = 1;
    for (int i = 0; i < 2000000; ++i) {
        const auto x = static_cast<int16_t>(next_random(state));
        const auto y = static_cast<int16_t>(next_random(state));
        ASSERT_EQ(atan8(x, y), plain_atan8(x, y)) << x << ", " << y;
    }
}

TEST(RulesAsWritten, HypAtEveryAngleOfEveryMagnitude) {
    for (uint32_t m = 0; m <= 32768; ++m) {
        // Around each step of the base angle, where n first reaches the next tangent.
        std::vector<uint32_t> ns = {0, m, m > 0 ? m - 1 : 0};
        for (int k = 1; k < 32; ++k) {
            // Rounded up, this is the smallest n whose halved ratio to m reaches the tangent; its
            // neighbours test both sides of the step.
            const uint32_t n = (static_cast<uint32_t>(tangent_table[k]) * 2 * m + 65535) / 65536;
            // For m = 0, n is 0 and n - 1 wraps to the largest uint32_t, which the test against m
            // drops.
            for (uint32_t d : {n - 1, n, n + 1})
                if (d <= m) ns.push_back(d);
        }
        for (const uint32_t n : ns) {
            const Hypotenuse fast = hyp(static_cast<uint16_t>(m), static_cast<uint16_t>(n));
            // The result must not depend on the order of the two magnitudes.
            const Hypotenuse swapped = hyp(static_cast<uint16_t>(n), static_cast<uint16_t>(m));
            const PlainHyp plain = plain_hyp(m, n);
            ASSERT_EQ(fast.overflow, plain.overflow) << m << ", " << n;
            ASSERT_EQ(swapped.overflow, plain.overflow) << n << ", " << m;
            if (plain.overflow) continue;
            ASSERT_EQ(fast.length, plain.length) << m << ", " << n;
            ASSERT_EQ(swapped.length, plain.length) << n << ", " << m;
        }
    }
}

TEST(RulesAsWritten, DistanceOnEdgesAndAtRandom) {
    // A failed ASSERT leaves only this lambda, so the loops go on to the next values.
    const auto check = [](int16_t dx, int16_t dalt, int16_t dz) {
        const Distances fast = distance_of(dx, dalt, dz);
        const Distances plain = plain_distance(dx, dalt, dz);
        ASSERT_EQ(fast.flat, plain.flat) << dx << ", " << dalt << ", " << dz;
        ASSERT_EQ(fast.full, plain.full) << dx << ", " << dalt << ", " << dz;
    };
    for (const int16_t dx : kEdgeValues)
        for (const int16_t dalt : kEdgeValues)
            for (const int16_t dz : kEdgeValues) check(dx, dalt, dz);
    uint32_t state = 7;
    for (int i = 0; i < 1000000; ++i) {
        // Mostly within flying ranges, now and then anywhere in the word.
        const uint32_t spread = (i & 7) == 0 ? 0xFFFF : 0x3FFF;
        const auto pick = [&] {
            // Centres the range on zero: 0x3FFF gives -8192..8191 and 0xFFFF the whole word. The
            // subtraction may wrap below zero, and the cast brings the sign back.
            return static_cast<int16_t>((next_random(state) & spread) - (spread + 1) / 2);
        };
        // Drawn one after another in this order. As arguments of one call their order would be
        // left to the compiler, and a failure could not be repeated everywhere.
        const int16_t dx = pick(), dalt = pick(), dz = pick();
        check(dx, dalt, dz);
    }
}
}  // namespace
