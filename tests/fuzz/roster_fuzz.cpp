// The roster and score files, any bytes, read by the real start-up and worked on by the career screens (and
// the missions they lead to) under fuzzed keys, through the headless front.
// Input: a flags byte (bit 0 PILOTS.LST exists, bit 1 SCORES.LST exists, bits 2 and 3 add 256 to the
// lengths), the length and bytes of PILOTS.LST, the length and bytes of SCORES.LST, the clock's hundredths
// (the random seed), then one key a byte from a table of the keys the screens answer to.
// Properties: a load then save keeps every whole record (the roster's first eight, the table's 256 bytes)
// and nothing else; every save the screens make writes exactly the roster or table in memory, with the
// roster's free slots zero; the roster never counts more than eight pilots, nor a current pilot past them;
// no temporary file is left beside the lists; every DOS handle is free again at the end.
#include <sys/stat.h>

#include <array>
#include <optional>

#include "career/pilot_record_bytes.h"
#include "career/roster.h"
#include "career/scores.h"
#include "fuzz/fuzz_support.h"
#include "game/game.h"
#include "host/common/pc_keys.h"
#include "host/common/period_machine.h"
#include "host/headless/headless_front.h"
#include "pc/pc.h"
#include "shell/start_up.h"
#include "support/fake_host.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxKeys = 1000;
constexpr long long kMaxFrames = 800;

// The keys the screens answer to.
const std::vector<KeyStroke>& key_table() {
    static const std::vector<KeyStroke> keys = [] {
        std::vector<KeyStroke> out;
        for (const char* name :
             {"n",     "y",    "1",         "2",   "3",  "Enter", "Esc", "Space", "Up", "Down", "Left",
              "Right", "Del",  "Backspace", "F10", "A",  "B",     "Z",   "x",     "0",  "7",    "Home",
              "End",   "PgUp", "PgDn",      "F1",  "F3", "P",     "S",   "-",     "+",  "Kp5"}) {
            out.push_back(*named_key_stroke(name));
        }
        return out;
    }();
    return keys;
}

void append_record(std::vector<uint8_t>& bytes, const PilotRecord& record) {
    const PilotRecordBytes b = pilot_record_bytes(record);
    bytes.insert(bytes.end(), b.begin(), b.end());
}

std::vector<uint8_t> roster_in_memory(const CareerState& career) {
    std::vector<uint8_t> bytes;
    for (size_t slot = 0; slot < career.pilot_count && slot < kRosterSlots; ++slot)
        append_record(bytes, career.roster[slot]);
    return bytes;
}

std::vector<uint8_t> table_in_memory(const ScoreTable& table) {
    std::vector<uint8_t> bytes;
    for (const PilotRecord& r : table.ranks) append_record(bytes, r);
    for (const PilotRecord& r : table.reserved) append_record(bytes, r);
    return bytes;
}

// What tells one version of a list file from the next: its inode, time and size (nothing when missing).
std::optional<std::array<long long, 4>> file_version(const fs::path& file) {
    struct stat s {};
    if (::stat(file.c_str(), &s) != 0) return std::nullopt;
    return std::array<long long, 4>{static_cast<long long>(s.st_ino), s.st_mtim.tv_sec, s.st_mtim.tv_nsec,
                                    s.st_size};
}

// The headless front, looking at the career and the files whenever the program asks for a key after it
// was given one or presented a frame (the only times a save can have happened).
class WatchingFront : public HeadlessFront {
  public:
    using HeadlessFront::HeadlessFront;

    void attach(Game& game) override {
        HeadlessFront::attach(game);
        game_ = &game;
        roster_seen_ = file_version(roster_file_);
        scores_seen_ = file_version(scores_file_);
    }
    void keyboard_empty(Pc& pc) override {
        if (key_given_ || frames_presented() != frames_seen_) check();
        frames_seen_ = frames_presented();
        HeadlessFront::keyboard_empty(pc);
        key_given_ = !pc.keyboard.empty();
    }

    // A save has happened since the last look when a file's version changed: it must hold what memory holds.
    void check() {
        const CareerState& career = game_->career;
        FUZZ_CHECK(career.pilot_count <= kRosterSlots, "more than eight pilots");
        FUZZ_CHECK(career.current_pilot < std::max<uint16_t>(career.pilot_count, 1),
                   "a current pilot past the roster");
        FUZZ_CHECK(!file_version(dir_ / kRosterTempName) && !file_version(dir_ / kScoresTempName),
                   "a temporary list file was left behind");
        const auto roster_now = file_version(roster_file_);
        if (roster_now != roster_seen_) {
            roster_seen_ = roster_now;
            FUZZ_CHECK(roster_now, "PILOTS.LST has gone (the game never removes it)");
            const std::vector<uint8_t> saved = fuzz::read_bytes(roster_file_);
            if (saved != roster_in_memory(career))
                std::fprintf(stderr, "PILOTS.LST holds %zu bytes; the roster in memory %d pilots\n",
                             saved.size(), career.pilot_count);
            FUZZ_CHECK(saved == roster_in_memory(career), "a saved roster is not the roster in memory");
            for (size_t slot = career.pilot_count; slot < kRosterSlots; ++slot)
                FUZZ_CHECK(career.roster[slot] == PilotRecord{},
                           "a free roster slot is not empty after a save");
        }
        const auto scores_now = file_version(scores_file_);
        if (scores_now != scores_seen_) {
            scores_seen_ = scores_now;
            FUZZ_CHECK(scores_now, "SCORES.LST has gone (the game never removes it)");
            FUZZ_CHECK(fuzz::read_bytes(scores_file_) == table_in_memory(career.score_table),
                       "a saved score table is not the table in memory");
        }
    }

  private:
    const fs::path dir_ = fuzz::scratch_game_dir();
    const fs::path roster_file_ = dir_ / kRosterFileName, scores_file_ = dir_ / kScoresFileName;
    Game* game_ = nullptr;
    bool key_given_ = false;
    uint64_t frames_seen_ = 0;
    std::optional<std::array<long long, 4>> roster_seen_, scores_seen_;
};

void put_list_file(const fs::path& file, bool present, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    fs::remove(file, ec);
    if (present) fuzz::write_bytes(file, bytes);
}

// Loading and saving straight away keeps every whole record.
void check_load_then_save(bool roster_present, const std::vector<uint8_t>& roster, bool scores_present,
                          const std::vector<uint8_t>& scores) {
    const fs::path& dir = fuzz::scratch_game_dir();
    FakeHost host;
    Pc pc(host);
    pc.files.directory = dir;
    Game g(pc);
    FUZZ_CHECK(load_roster(g) == (roster_present ? 0 : 1), "the roster's load result");
    FUZZ_CHECK(load_scores(g) == (scores_present ? 0 : 1), "the score table's load result");
    FUZZ_CHECK(save_roster(g) == 0 && save_scores(g) == 0, "a save on a good disk failed");
    const size_t whole = roster_present ? std::min<size_t>(roster.size(), 256) / 32 * 32 : 0;
    FUZZ_CHECK(fuzz::read_bytes(dir / kRosterFileName) ==
                   std::vector<uint8_t>(roster.begin(), roster.begin() + whole),
               "a load then save of the roster did not keep exactly its whole records");
    std::vector<uint8_t> table(256, 0);  // a shorter file leaves the rest of the table as it was
    if (scores_present) std::copy_n(scores.begin(), std::min<size_t>(scores.size(), 256), table.begin());
    FUZZ_CHECK(fuzz::read_bytes(dir / kScoresFileName) == table,
               "a load then save of the score table did not keep its 256 bytes");
    FUZZ_CHECK(fuzz::free_dos_handles(pc.files, kRosterFileName) == fuzz::kDosHandles,
               "a list file kept its handle");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t flags = in.byte();
    const bool roster_present = flags & 1, scores_present = flags & 2;
    const std::vector<uint8_t> roster = in.bytes(in.byte() + (flags & 4 ? 256u : 0u));
    const std::vector<uint8_t> scores = in.bytes(in.byte() + (flags & 8 ? 256u : 0u));
    const uint8_t hundredths = in.byte();
    const std::vector<uint8_t> key_bytes = in.bytes(kMaxKeys);

    const fs::path& dir = fuzz::scratch_game_dir();
    put_list_file(dir / kRosterFileName, roster_present, roster);
    put_list_file(dir / kScoresFileName, scores_present, scores);
    check_load_then_save(roster_present, roster, scores_present, scores);
    put_list_file(dir / kRosterFileName, roster_present, roster);
    put_list_file(dir / kScoresFileName, scores_present, scores);

    Options options;
    options.headless = true;
    options.clock_us = 12ull * 3600 * 1000000 + hundredths % 100 * 10000ull;
    options.max_frames = kMaxFrames;
    Script script;
    for (const uint8_t b : key_bytes) {
        ScriptStep step;
        step.command = ScriptCommand::Type;
        step.keys = {key_table()[b % key_table().size()]};
        script.steps.push_back(step);
    }
    WatchingFront front(options, std::move(script));
    Pc pc(front);
    pc.files.directory = dir;
    Game game(pc);
    // A centred stick: after a Y to the joystick question each axis reading then takes a few hundred port
    // reads, not the 65,536 of an empty port.
    pc.game_port.set_axis(0, period_machine::stick_reading(0));
    pc.game_port.set_axis(1, period_machine::stick_reading(0));
    front.attach(game);
    try {
        start_up(game);
    } catch (const ProgramExit&) {
    } catch (const PcPowerOff&) {
    }
    front.check();
    FUZZ_CHECK(fuzz::free_dos_handles(pc.files, "TITLE.SCN") == fuzz::kDosHandles, "a file kept its handle");
    return 0;
}
