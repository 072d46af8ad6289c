// The headless front running the program's presentation for 10,000 frames of a simple screen: the
// back buffer copied to the page, the front's frame count, its virtual clock and the timer ticks that
// clock passes (two or so a frame); and the real program's whole process from start to exit.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/game.h"
#include "gfx/display.h"
#include "host/headless/headless_front.h"
#include "pc/pc.h"

namespace {

constexpr int kFrames = 10000;

void run_frames(benchmark::State& state, uint8_t display_choice) {
    for (auto _ : state) {
        Options options;
        options.headless = true;
        options.max_frames = kFrames;
        HeadlessFront front(options, Script{});
        Pc pc(front);
        Game g(pc);
        front.attach(g);
        init_display(g, display_choice);
        g.gfx.draw.pen_colour = 1;
        clear_screen(g);
        while (!pc.close_requested()) present_frame(g);
        if (front.frames_presented() != kFrames) state.SkipWithError("the run stopped early");
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_HeadlessTenThousandFramesCga(benchmark::State& state) {
    run_frames(state, 1);
}
void BM_HeadlessTenThousandFramesEga(benchmark::State& state) {
    run_frames(state, 2);
}

double children_cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The program sits beside the benchmarks in the build tree: build/bench/.. /src/aerodrome.
std::string program_path() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "aerodrome")
        .string();
}

// The real program from start to exit: the start-up questions answered, the title (from the source tree,
// the lists in a folder of the benchmark's own), and the exit once it waits for a key the script does not
// type. CPU seconds of the child process.
void BM_HeadlessProcessStartUpToExit(benchmark::State& state) {
    const std::string command = std::string("printf 'type n 2\\n' > /tmp/aero_bench_script.txt && ") +
                                "XDG_DATA_HOME=/tmp/aero_bench_data '" + program_path() +
                                "' --headless --script /tmp/aero_bench_script.txt >/dev/null 2>&1";
    for (auto _ : state) {
        const double before = children_cpu_seconds();
        const int status = std::system(command.c_str());
        if (!WIFEXITED(status)) state.SkipWithError("the program did not end by itself");
        state.SetIterationTime(children_cpu_seconds() - before);
    }
}

}  // namespace

BENCHMARK(BM_HeadlessTenThousandFramesCga)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessTenThousandFramesEga)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessProcessStartUpToExit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
