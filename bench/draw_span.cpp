// The span fill, the hot path of every picture: clipped spans of 16 to 304 pixels across the whole window.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "game/game.h"
#include "gfx/display.h"
#include "gfx/span.h"
#include "host/common/null_host.h"
#include "pc/pc.h"

namespace {

struct SpanJob {
    int16_t x1, x2, row;
    uint16_t colour;
};

// A fixed spread of spans: lengths 16..304, every start column that fits, every row, ends in either order.
std::array<SpanJob, 4096> make_jobs(uint16_t colours) {
    std::array<SpanJob, 4096> jobs{};
    uint32_t seed = 12345;
    // Each call steps the generator once and all five draws of a job share the seed, so reordering
    // the draws changes the whole table. The shift drops the low bits, which repeat quickly in a
    // generator that wraps at a power of two: bit 0 merely alternates and would make next(2) a
    // regular pattern.
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (SpanJob& job : jobs) {
        const auto length = static_cast<int16_t>(16 + next(289));
        // The range shrinks with the length: a span of 304 can start at columns 0 to 16, so its
        // last pixel is at most 319.
        const auto first = static_cast<int16_t>(next(static_cast<uint32_t>(320 - length + 1)));
        const auto last = static_cast<int16_t>(first + length - 1);
        const bool reversed = next(2) != 0;
        job = {reversed ? last : first, reversed ? first : last, static_cast<int16_t>(next(200)),
               static_cast<uint16_t>(next(colours))};
    }
    return jobs;
}

void draw_spans(benchmark::State& state, uint8_t display_choice, uint16_t colours) {
    NullHost host;
    Pc pc(host);
    Game g(pc);
    init_display(g, display_choice);
    g.gfx.draw.clip_left = 0;
    g.gfx.draw.clip_right = 319;
    // Built before the loop, so the generator's divisions stay out of the measured time.
    const auto jobs = make_jobs(colours);
    size_t next = 0;
    int64_t pixels = 0;
    for (auto _ : state) {
        // The mask wraps the index only because the table's size is a power of two: 4096 & 4095 is
        // 0 again.
        const SpanJob& job = jobs[next++ & (jobs.size() - 1)];
        g.gfx.draw.pen_colour = job.colour;
        g.gfx.draw.cursor_y = job.row;
        g.gfx.draw.draw_x1 = job.x1;
        g.gfx.draw.draw_x2 = job.x2;
        draw_span(g);
        // The ends are read back from the draw state after the call. The sum is right only if they
        // then stand left to right: 0 and 99 give 100, but 99 and 0 would give -98.
        pixels += g.gfx.draw.draw_x2 - g.gfx.draw.draw_x1 + 1;
    }
    benchmark::DoNotOptimize(g.gfx.cga_back_buffer.data());
    benchmark::DoNotOptimize(pc.video.ega.data());
    state.SetItemsProcessed(state.iterations());
    state.counters["pixels/span"] = benchmark::Counter(static_cast<double>(pixels) / state.iterations());
}

void BM_DrawSpanCga(benchmark::State& state) {
    draw_spans(state, 1, 10);
}
void BM_DrawSpanEga(benchmark::State& state) {
    draw_spans(state, 2, 16);
}

BENCHMARK(BM_DrawSpanCga);
BENCHMARK(BM_DrawSpanEga);

}  // namespace
