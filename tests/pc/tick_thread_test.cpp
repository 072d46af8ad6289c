#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "pc/pc.h"
#include "support/fake_host.h"

namespace {

// A front ticks from its own thread while the program swaps the vector: once the ROM default is back,
// the game's handler has finished and never runs again.
TEST(TickThreadTest, HandlerNeverRunsAfterTheVectorIsSetBack) {
    FakeHost host;
    Pc pc(host);
    std::atomic<int> calls{0};
    std::atomic<bool> stop{false};
    std::thread ticker([&] {
        while (!stop.load()) pc.timer_tick();
    });

    TickVector hook;
    hook.handler = [](void* context) { static_cast<std::atomic<int>*>(context)->fetch_add(1); };
    hook.context = &calls;
    for (int round = 0; round < 200; ++round) {
        pc.dos_set_vector(0x1C, hook);
        while (calls.load() == 0) std::this_thread::yield();
        pc.dos_set_vector(0x1C, TickVector{});
        const int after_reset = calls.load();
        std::this_thread::yield();
        ASSERT_EQ(calls.load(), after_reset);
        calls.store(0);
    }
    stop.store(true);
    ticker.join();
    EXPECT_GT(pc.bios_tick_count(), 0u);
}

}  // namespace
