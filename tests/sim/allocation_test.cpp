// The flight model allocates nothing: every allocation of this test program is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "sim/flight_fixture.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replaced operator new takes its memory from malloc, so free is its match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {
using FlightAllocations = FlightFixture;

TEST_F(FlightAllocations, TenThousandFramesAllocateNothing) {
    const long before = allocations.load();
    for (int i = 0; i < 10000; ++i) {
        f.roll = static_cast<int8_t>(i * 7);
        f.pitch = static_cast<int8_t>((i % 96) - 48);
        player_object(g.world).life = static_cast<uint8_t>(i % 200);
        if (f.altitude < 1000) f.altitude = 5000;
        fly_player(g);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_NE(f.pos_x, 0);  // the frames did fly
    const long control = allocations.load();
    ::operator delete(::operator new(8));
    EXPECT_EQ(allocations.load() - control, 1);  // the counter does count
}
}  // namespace
