// The recording reader on any bytes, and the replay of whatever it accepts, through the real program with
// the headless front (at most a few hundred presented frames).
// Input: a flags byte (bit 0: put right every whole block's check sum first, so that the fuzzer reaches the
// events and the replay behind them), then the file.
// Properties: a refused file is refused with a message that names it; an accepted one gives its events in
// the order of their calls, each clock reading a time of day, each joystick setting within the port's
// bounds, the frame events counted as mission_frames() says, the same events twice over; its replay ends
// (by its own exit steps) without touching the folder the replay ran from.
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "host/common/game_folders.h"
#include "host/common/recording_reader.h"
#include "host/common/replay_front.h"
#include "host/common/run_program.h"
#include "host/headless/headless_front.h"

namespace {

namespace fs = std::filesystem;

// Each complete block's CRC-32 made to match its bytes, as an editor that knows the format would.
void fix_check_sums(std::vector<uint8_t>& b) {
    for (size_t at = recording::kSignature.size() + 2; b.size() >= at + 5;) {
        const size_t length =
            size_t{b[at + 1]} | size_t{b[at + 2]} << 8 | size_t{b[at + 3]} << 16 | size_t{b[at + 4]} << 24;
        if (b.size() - at - 5 < length + 4) return;
        const uint32_t crc = recording::crc32_of(&b[at], 5 + length);
        for (size_t i = 0; i < 4; ++i) b[at + 5 + length + i] = static_cast<uint8_t>(crc >> (8 * i));
        at += length + recording::kBlockOverhead;
    }
}

std::vector<recording::Event> all_events(const Recording& r) {
    std::vector<recording::Event> events;
    auto cursor = r.events();
    recording::Event e;
    while (cursor.next(e)) events.push_back(e);
    return events;
}

void replay(const Recording& r) {
    Options options;
    options.headless = true;
    options.replay = "fuzz.aerorec";
    options.clock_us = r.header().start_clock_us;
    options.max_frames = 300;
    HeadlessFront inner(options, Script{});
    ReplayFront front(inner, r, "fuzz.aerorec", true);
    std::vector<std::string> warnings;
    std::string error;
    const auto folders = front.prepare(GameFolders{fuzz::scratch_game_dir(), {}, false}, warnings, error);
    if (!folders) return;
    run_program(front, *folders);
    FUZZ_CHECK(!fs::exists(fuzz::scratch_game_dir() / "PILOTS.LST") &&
                   !fs::exists(fuzz::scratch_game_dir() / "SCORES.LST"),
               "the replay wrote into the folder it ran from");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<uint8_t> file(data + 1, data + size);
    if (data[0] & 1) fix_check_sums(file);
    std::string error;
    const auto r = Recording::parse(std::move(file), "fuzz.aerorec", error);
    if (!r) {
        FUZZ_CHECK(error.rfind("fuzz.aerorec: ", 0) == 0, "a refusal that does not name the file");
        return 0;
    }
    const std::vector<recording::Event> events = all_events(*r);
    uint64_t call = 0, frames = 0;
    for (const recording::Event& e : events) {
        FUZZ_CHECK(e.call >= call, "events out of the order of their calls");
        call = e.call;
        FUZZ_CHECK(e.clock_us < recording::kUsPerDay, "a clock reading that is no time of day");
        FUZZ_CHECK(e.buttons <= 0x0F && e.stick_mask <= 0x1F, "a joystick setting out of bounds");
        if (e.kind == recording::EventKind::kFrame) ++frames;
    }
    FUZZ_CHECK(frames == r->mission_frames(), "mission_frames() miscounts the frame events");
    FUZZ_CHECK(all_events(*r).size() == events.size(), "a second pass gives other events");
    replay(*r);
    return 0;
}
