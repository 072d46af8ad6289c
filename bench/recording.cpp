// The recorder's cost. One mission frame's calls on the front (the clock reading, the empty keyboard, the
// presentation with the two timer ticks that fall in a frame at the default pace, the end of the frame)
// made on a front that does nothing, and the same calls through the recorder in front of it: the
// difference is what recording adds to a frame of the window front, all of it (the frame's state hash,
// its events, the blocks written). A second run counts heap allocations over 10,000 recorded frames (there
// must be none). And the British career of tests/recordings flown from its script and replayed from its
// recording, whole runs of the program: the replay's CPU time against the script's.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdint>
#include <filesystem>

#include "allocation_counter.h"
#include "career/mission_setup.h"
#include "game/game.h"
#include "host/common/game_folders.h"
#include "host/common/recording_front.h"
#include "host/common/recording_reader.h"
#include "host/common/replay_front.h"
#include "host/common/run_program.h"
#include "host/headless/headless_front.h"
#include "pc/pc.h"
#include "shell/game_dump.h"

namespace {

namespace fs = std::filesystem;

class NullFront : public Front {
  public:
    uint64_t time_of_day_us() override { return now_us += 100'000; }
    void keyboard_empty(Pc&) override {}
    void frame_presented(Pc& pc) override {
        pc.timer_tick();
        pc.timer_tick();
    }
    void speaker_changed(Pc&) override {}
    void busy_wait(Pc&, uint32_t) override {}
    void mission_frame_done(Pc&) override {}
    void file_trouble(Pc&, const FileTrouble*) override {}  // no game files where the benchmark runs
    void attach(Game&) override {}
    int finish(Game&) override { return 0; }
    uint64_t now_us = 12ull * 3600 * 1'000'000;
};

// The Hornet's Nest set up: six opponents, its clouds and the empty effect tables the hash walks.
void frame_calls(Pc& pc) {
    pc.dos_get_time();
    pc.dos_direct_console_input();
    pc.notify_frame_presented();
    pc.host.mission_frame_done(pc);
}

template <bool kRecorded>
void BM_MissionFrameCalls(benchmark::State& state) {
    NullFront inner;
    RecordingFront recorder(inner, "/dev/null", {"window", 10, "", ""});
    Front& front = kRecorded ? static_cast<Front&>(recorder) : inner;
    Pc pc(front);
    Game g(pc);
    front.attach(g);
    g.career.mission.mission_number = 3;
    mission_setup(g);
    for (auto _ : state) frame_calls(pc);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MissionFrameCalls<false>)->Name("BM_MissionFrameCalls/bare");
BENCHMARK(BM_MissionFrameCalls<true>)->Name("BM_MissionFrameCalls/recorded");

void BM_RecordedFramesAllocate(benchmark::State& state) {
    NullFront inner;
    RecordingFront recorder(inner, "/dev/null", {"window", 10, "", ""});
    Pc pc(recorder);
    Game g(pc);
    recorder.attach(g);
    g.career.mission.mission_number = 3;
    mission_setup(g);
    uint64_t counted = 0;
    for (auto _ : state) {
        const uint64_t before = heap_allocations.load();
        for (int frame = 0; frame < 10000; ++frame) frame_calls(pc);
        counted += heap_allocations.load() - before;
    }
    state.counters["allocations_per_10000_frames"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
    if (counted != 0) state.SkipWithError("recording allocated on the heap");
}
BENCHMARK(BM_RecordedFramesAllocate)->Iterations(3)->Unit(benchmark::kMillisecond);

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A fresh game directory.
void fresh_game_dir(const fs::path& dir) {
    fs::remove_all(dir);
    fs::copy(fs::path(AERO_SOURCE_DIR) / "game", dir, fs::copy_options::recursive);
}

void BM_ReplayAgainstScript(benchmark::State& state) {
    const fs::path recordings = fs::path(AERO_SOURCE_DIR) / "tests" / "recordings";
    const fs::path dir = fs::temp_directory_path() / ("aerodrome_bench_" + std::to_string(::getpid()));
    std::string error;
    const auto recording = Recording::load(recordings / "british_career.aerorec", error);
    Script script;
    if (!recording || !load_script(recordings / "british_career.script", script, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double scripted = 0, replayed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fresh_game_dir(dir);
        state.ResumeTiming();
        double start = cpu_seconds();
        {
            Options options;
            options.headless = true;
            HeadlessFront front(options, script);
            if (run_program(front, GameFolders{dir, {}, false}) != 0)
                state.SkipWithError("the script did not run to its end");
        }
        scripted += cpu_seconds() - start;

        state.PauseTiming();
        fresh_game_dir(dir);
        state.ResumeTiming();
        start = cpu_seconds();
        {
            Options options;
            options.headless = true;
            options.replay = recordings / "british_career.aerorec";
            options.clock_us = recording->header().start_clock_us;
            HeadlessFront inner(options, Script{});
            ReplayFront front(inner, *recording, "british_career", true);
            std::vector<std::string> warnings;
            const auto folders = front.prepare(GameFolders{dir, {}, false}, warnings, error);
            if (!folders || run_program(front, *folders) != 0 || front.first_difference() ||
                front.mission_frames() == 0)
                state.SkipWithError("the replay did not match its recording");
        }
        replayed += cpu_seconds() - start;
    }
    fs::remove_all(dir);
    const auto n = static_cast<double>(state.iterations());
    state.counters["script_ms"] = scripted / n * 1000;
    state.counters["replay_ms"] = replayed / n * 1000;
    state.counters["replay_over_script"] = replayed / scripted;
}
BENCHMARK(BM_ReplayAgainstScript)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

namespace {
void BM_FrameTraceHash(benchmark::State& state) {
    NullFront inner;
    Pc pc(inner);
    Game g(pc);
    g.career.mission.mission_number = 3;
    mission_setup(g);
    for (auto _ : state) benchmark::DoNotOptimize(frame_trace_hash(g));
}
BENCHMARK(BM_FrameTraceHash);
}  // namespace
