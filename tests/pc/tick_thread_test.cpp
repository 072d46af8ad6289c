#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

// The handler finds the drone on and starts the tone slowly; the program silences the speaker meanwhile.
// One CPU runs one or the other, so the program's switch-off lands after the handler's start.
TEST(TickThreadTest, ProgramsSpeakerWriteWaitsForARunningHandler) {
    FakeHost host;
    Pc pc(host);
    struct Context {
        Pc& pc;
        std::atomic<bool> started{false};
    } context{pc};
    TickVector hook;
    hook.handler = [](void* c) {
        auto& running = *static_cast<Context*>(c);
        running.started.store(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        running.pc.port_out(0x61, running.pc.port_in(0x61) | 0x03);
    };
    hook.context = &context;
    pc.dos_set_vector(0x1C, hook);

    std::thread ticker([&] { pc.timer_tick(); });
    while (!context.started.load()) std::this_thread::yield();
    pc.port_out(0x61, pc.port_in(0x61) & 0xFC);
    ticker.join();
    EXPECT_EQ(pc.port_in(0x61) & 0x03, 0);
}

TEST(TickThreadTest, TickWaitsWhileInterruptsAreOff) {
    FakeHost host;
    Pc pc(host);
    std::atomic<int> calls{0};
    TickVector hook;
    hook.handler = [](void* context) { static_cast<std::atomic<int>*>(context)->fetch_add(1); };
    hook.context = &calls;
    pc.dos_set_vector(0x1C, hook);

    std::thread ticker;
    {
        const Pc::InterruptsOff interrupts_off(pc);
        ticker = std::thread([&] { pc.timer_tick(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(calls.load(), 0);
        pc.port_out(0x61, 0x03);  // the program's own speaker writes go on meanwhile
    }
    ticker.join();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(pc.port_in(0x61), 0x03);
}

}  // namespace
