// The recording file: what the writer writes the reader gives back, and a file that is cut off, damaged or
// edited is refused with the reason (or, cut off after its header, replays up to its last whole block).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/common/recording_reader.h"
#include "host/common/recording_writer.h"
#include "support/program_run.h"
#include "support/recording_events.h"

namespace fs = std::filesystem;
using recording::Event;
using recording::EventKind;

namespace {

// The iterators copy the raw bytes, zeros and line ends included. A file that cannot be opened
// gives an empty vector rather than an error.
std::vector<uint8_t> file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each value here has a matching check in the first test below, so change the two together. The
// note holds a line break on purpose, the first list file has a zero byte among its contents, and
// the second is marked as missing and so carries no bytes.
recording::Header sample_header() {
    recording::Header h;
    h.front = "window";
    h.start_clock_us = recording::kUsPerDay - 2'000'000;  // two seconds before midnight
    h.fps = 12;
    h.made = "2024-05-01 10:00:00";
    h.note = "a note\nover two lines";
    h.list_files = {{"PILOTS.LST", true, {'J', 'O', 0, 7}}, {"SCORES.LST", false, {}}};
    h.seen_files = {{"TITLE.SCN", 123456, 0xDEADBEEF}};
    return h;
}

// Every kind of event, with call gaps below and above what fits in the event's first byte, clock steps
// repeated, negative, and across midnight; more than one block's worth of them.
std::vector<Event> sample_events() {
    std::vector<Event> events;
    // The clock starts at the header's start-up time, two seconds before midnight. Every three
    // rounds of the loop add 130 ms, so after 45 rounds it has gained 1.95 s, and the next step of
    // 110 ms takes it across midnight to 60,000.
    uint64_t call = 0, clock = recording::kUsPerDay - 2'000'000;
    // Gaps add up to an absolute call number, and a gap of 0 puts an event in the same call as the
    // one before it. The returned pointer is good only until the next add, because growing the
    // vector may move its events; use it in the same statement.
    auto add = [&](EventKind kind, uint64_t gap) {
        Event e;
        e.kind = kind;
        call += gap;
        e.call = call;
        events.push_back(e);
        return &events.back();
    };
    add(EventKind::kStick, 0)->stick_mask = 0x13;
    events.back().axes = {256, 480, 0, 0};
    events.back().buttons = 0x02;
    for (int i = 0; i < 700; ++i) {
        clock = (clock + (i % 3 == 0 ? 110'000 : 10'000)) % recording::kUsPerDay;
        // The gap is at least 1, so each clock reading falls in a call of its own: the reader
        // refuses a second reading in one call, and one before the first call.
        add(EventKind::kClock, 1 + static_cast<uint64_t>(i % 3))->clock_us = clock;
        // The character runs through a to z, while the scan code wraps at 256, so the two bytes
        // differ in their pattern and a swap would show.
        add(EventKind::kKey, 0)->key = {static_cast<uint8_t>('a' + i % 26), static_cast<uint8_t>(i)};
        // Gaps of 14 here and 15 on the next line lie at the edge of what four bits can hold;
        // every fortieth round jumps 100,000 calls instead.
        add(EventKind::kTick, i % 40 == 0 ? 100'000 : 14);
        // The product overflows 64 bits in later rounds, which is well defined for unsigned
        // numbers and fills the high bytes of the hash too.
        add(EventKind::kFrame, 15)->hash = 0x0123456789ABCDEFull * static_cast<uint64_t>(i + 1);
    }
    clock -= 5;  // a clock that went back
    add(EventKind::kClock, 1)->clock_us = clock;
    add(EventKind::kClose, 2);
    return events;
}

void write_events(RecordingWriter& w, const std::vector<Event>& events) {
    for (const Event& e : events) write_event(w, e);
}

// The samples name each reading kClock, but the reader gives kClockAgain where a step repeats the
// one before, so the two kinds count as equal. All the other fields are compared whatever the
// kind, so one that an event does not use must come back with its default value.
bool same_event(const Event& a, const Event& b) {
    const bool clocks = (a.kind == EventKind::kClock || a.kind == EventKind::kClockAgain) &&
                        (b.kind == EventKind::kClock || b.kind == EventKind::kClockAgain);
    return (a.kind == b.kind || clocks) && a.call == b.call && a.clock_us == b.clock_us &&
           a.key.character == b.key.character && a.key.scan_code == b.key.scan_code &&
           a.stick_mask == b.stick_mask && a.axes == b.axes && a.buttons == b.buttons && a.hash == b.hash;
}

std::vector<Event> read_events(const Recording& r) {
    std::vector<Event> events;
    auto cursor = r.events();
    // One Event serves for the whole walk. The comparison with the samples holds only if next
    // leaves nothing in it from the event before.
    Event e;
    while (cursor.next(e)) events.push_back(e);
    return events;
}

class RecordingFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = program_run::fresh_test_dir("aero_recording_file");
        RecordingWriter w;
        std::string error;
        ASSERT_TRUE(w.start(dir_ / "r.aerorec", sample_header(), error)) << error;
        write_events(w, events_);
        // The end block gets the total of calls and of mission frames. The calls may run on past
        // the last event, here by 3, but 700 has to equal the number of kFrame events, one for
        // each round of the sample loop.
        ASSERT_TRUE(w.finish({events_.back().call + 3, 700}, error)) << error;
        // Read after finish, so the end block is included. The tests cut and change copies of
        // these bytes in memory and leave the file as it is.
        bytes_ = file_bytes(dir_ / "r.aerorec");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::unique_ptr<Recording> parse(const std::vector<uint8_t>& bytes, std::string& error) const {
        return Recording::parse(bytes, "r.aerorec", error);
    }

    fs::path dir_;
    std::vector<Event> events_ = sample_events();
    std::vector<uint8_t> bytes_;
};

// A block with the right check sum around any payload, as an editor that knows the format could write.
std::vector<uint8_t> block(char kind, const std::vector<uint8_t>& payload) {
    // Layout: the kind, the payload's length in four bytes with the lowest first, the payload,
    // then the check sum in the same byte order. A payload of 12 bytes has the length 0C 00 00 00
    // and makes a block of 21 bytes.
    std::vector<uint8_t> b = {static_cast<uint8_t>(kind)};
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(payload.size() >> (8 * i)));
    b.insert(b.end(), payload.begin(), payload.end());
    // Taken before its own four bytes are added, so it covers the kind, the length and the
    // payload.
    const uint32_t crc = recording::crc32_of(b.data(), b.size());
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    return b;
}

// The signature and the two version bytes, lowest first, stand ahead of the blocks and outside
// their check sums.
std::vector<uint8_t> file_of(const std::vector<std::vector<uint8_t>>& blocks, uint16_t version = 1) {
    std::vector<uint8_t> f(recording::kSignature.begin(), recording::kSignature.end());
    f.push_back(static_cast<uint8_t>(version));
    f.push_back(static_cast<uint8_t>(version >> 8));
    for (const auto& b : blocks) f.insert(f.end(), b.begin(), b.end());
    return f;
}

std::vector<uint8_t> text(const std::string& s) {
    return {s.begin(), s.end()};
}

}  // namespace

TEST_F(RecordingFile, TheReaderGivesBackWhatTheWriterWrote) {
    std::string error;
    const auto r = parse(bytes_, error);
    ASSERT_TRUE(r) << error;
    EXPECT_TRUE(r->complete());
    const recording::Header& h = r->header();
    EXPECT_EQ(h.front, "window");
    EXPECT_EQ(h.start_clock_us, recording::kUsPerDay - 2'000'000);
    EXPECT_EQ(h.fps, 12);
    EXPECT_EQ(h.made, "2024-05-01 10:00:00");
    // The header is kept as lines of key=value, so a line break inside the note would split it; it
    // comes back as a space.
    EXPECT_EQ(h.note, "a note over two lines");
    ASSERT_EQ(h.list_files.size(), 2u);
    EXPECT_EQ(h.list_files[0].name, "PILOTS.LST");
    EXPECT_TRUE(h.list_files[0].present);
    EXPECT_EQ(h.list_files[0].bytes, (std::vector<uint8_t>{'J', 'O', 0, 7}));
    EXPECT_FALSE(h.list_files[1].present);
    ASSERT_EQ(h.seen_files.size(), 1u);
    EXPECT_EQ(h.seen_files[0].size, 123456u);
    EXPECT_EQ(h.seen_files[0].crc, 0xDEADBEEFu);

    const std::vector<Event> back = read_events(*r);
    ASSERT_EQ(back.size(), events_.size());
    for (size_t i = 0; i < back.size(); ++i) EXPECT_TRUE(same_event(back[i], events_[i])) << "event " << i;
    EXPECT_EQ(back[0].kind, EventKind::kStick);
    EXPECT_EQ(back[5].kind, EventKind::kClock);  // a step of 10 ms after one of 110 ms
    // Event 0 is the stick and each round adds four events, so event 9 is the clock of the third
    // round: its step of 10 ms repeats that of event 5.
    EXPECT_EQ(back[9].kind, EventKind::kClockAgain);
    EXPECT_EQ(r->mission_frames(), 700u);
    EXPECT_EQ(r->end().calls, events_.back().call + 3);
    // Small: about six bytes an event here, far less than the events' own size.
    EXPECT_LT(bytes_.size(), events_.size() * 6);
}

TEST_F(RecordingFile, ACutOffFileReplaysUpToItsLastWholeBlockOrIsRefusedBeforeItsEvents) {
    std::string error;
    const auto whole = parse(bytes_, error);
    ASSERT_TRUE(whole);
    size_t accepted = 0;
    // Stops one short of the full length, as the whole file would count as complete.
    for (size_t length = 0; length < bytes_.size(); ++length) {
        const std::vector<uint8_t> cut(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(length));
        error.clear();
        const auto r = parse(cut, error);
        if (!r) {
            EXPECT_NE(error.find("cut off before its"), std::string::npos) << length << ": " << error;
            // Once one length has been accepted, each longer one must be as well: more bytes
            // cannot make a recording worse.
            EXPECT_EQ(accepted, 0u) << "refused at " << length << " after accepting shorter files";
            continue;
        }
        ++accepted;
        EXPECT_FALSE(r->complete()) << length;
        const std::vector<Event> back = read_events(*r);
        ASSERT_LE(back.size(), events_.size());
        for (size_t i = 0; i < back.size(); ++i) ASSERT_TRUE(same_event(back[i], events_[i])) << length;
    }
    // Without this, a reader that refused every cut file would pass the loop above.
    EXPECT_GT(accepted, bytes_.size() / 2);
}

TEST_F(RecordingFile, AnyChangedByteIsRefusedOrLeavesOnlyACutOffPrefix) {
    for (size_t at = 0; at < bytes_.size(); ++at) {
        std::vector<uint8_t> changed = bytes_;
        // Flips two bits, so the byte differs from the original whatever its value.
        changed[at] ^= 0x41;
        std::string error;
        const auto r = parse(changed, error);
        if (!r) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        // Only a longer block length does that: the block then seems to run past the end of the file.
        EXPECT_FALSE(r->complete()) << "byte " << at;
        const std::vector<Event> back = read_events(*r);
        for (size_t i = 0; i < back.size() && i < events_.size(); ++i)
            ASSERT_TRUE(same_event(back[i], events_[i])) << "byte " << at;
    }
}

TEST(RecordingFileErrors, EditedFilesWithRightCheckSumsAreRefusedWithTheReason) {
    // The clock is noon in microseconds. The case with 86400000000 below is exactly one day, the
    // first value that is no time of day.
    const auto header = block('H', text("front=headless\nclock=43200000000\nfps=10\n"));
    // The low four bits of an event's first byte are its kind, the high four its call gap. 0x14 is
    // kind 4 in call 1; 0x02 and 0x07 stay in that call. Likewise 0x1F below is kind 15.
    const auto events =
        block('R', {0x14, 0x02, 0x04, 0x07, 1, 2, 3, 4, 5, 6, 7, 8});  // a tick, a clock, a frame
    // The message is a part of the expected error; an empty one means that the file must be
    // accepted.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        const char* message;
    };
    // Each file breaks one rule, and its check sums are right where it has them, so the refusal
    // has to come from that rule. A list file's payload is a presence flag, the name's length, the
    // name and then its contents: {0, 1, 'A', 9} is a missing file A that still has a byte. The
    // last case claims 0x7FFFFFFF bytes and must be refused for that length, not as a file cut
    // off.
    const std::vector<Case> cases = {
        {"the well-formed file", file_of({header, events}), ""},
        {"no signature", text("PNG is not this"), "not a recording of this game"},
        {"another version", file_of({header, events}, 2), "format version 2; this build reads version 1"},
        {"no header", file_of({events}), "the header is missing"},
        {"a header and nothing after it", file_of({header}), "cut off before its events begin"},
        {"two headers", file_of({header, header}), "a second header"},
        {"no clock", file_of({block('H', text("front=window\n"))}), "no start-up clock"},
        {"a clock past midnight", file_of({block('H', text("clock=86400000000\n"))}), "no time of day"},
        {"a header line without =", file_of({block('H', text("clock=1\nrubbish\n"))}), "without '='"},
        {"an unknown block", file_of({header, block('Q', {})}), "unknown kind 81"},
        {"an unknown event", file_of({header, block('R', {0x1F})}), "an event of unknown kind 15"},
        {"an event cut inside its block", file_of({header, block('R', {0x03, 'a'})}), "runs past the end"},
        {"a clock before the first call", file_of({header, block('R', {0x01})}),
         "where the program read no clock"},
        {"two clocks in one call", file_of({header, block('R', {0x11, 0x01})}),
         "where the program read no clock"},
        {"a clock step past midnight",
         file_of({header, block('R', {0x12, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01})}), "no time of day"},
        {"a joystick setting of nothing", file_of({header, block('R', {0x15, 0x00})}), "sets nothing"},
        {"a list file with a path", file_of({header, block('L', {1, 5, '.', '.', '/', 'x', 'y'})}),
         "a list file's name"},
        {"a missing list file with bytes", file_of({header, block('L', {0, 1, 'A', 9})}),
         "missing list file with"},
        {"a block after the end", file_of({header, block('E', {0, 0}), events}), "after the end block"},
        {"an end that does not match", file_of({header, events, block('E', {0, 5})}),
         "does not match its events"},
        {"a list file among the events", file_of({header, events, block('L', {1, 1, 'A'})}),
         "among the events"},
        {"a block far too long", file_of({header, {'R', 0xFF, 0xFF, 0xFF, 0x7F}}), "a block too long"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto r = Recording::parse(c.file, "e.aerorec", error);
        if (c.message[0] == '\0') {
            EXPECT_TRUE(r) << c.what << ": " << error;
            continue;
        }
        EXPECT_FALSE(r) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the file's name.
        EXPECT_EQ(error.rfind("e.aerorec: ", 0), 0u) << c.what << ": " << error;
    }
}

TEST(RecordingWriterErrors, AFullDiskIsReportedAndTheRecordingStops) {
    RecordingWriter w;
    std::string error;
    // On Linux this device opens normally and fails each write for want of space. The failure
    // shows here only because start already writes the header out instead of leaving it in a
    // buffer.
    EXPECT_FALSE(w.start("/dev/full", sample_header(), error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    w.frame(1, 42);  // recording has stopped: events go nowhere, and nothing breaks
    EXPECT_FALSE(w.finish({1, 1}, error));
    EXPECT_NE(error.find("/dev/full: cannot write the recording"), std::string::npos) << error;

    // The same writer is started again after its failure, and the error must now give the new
    // reason: this path fails on opening, before any write.
    EXPECT_FALSE(w.start("/no/such/folder/r.aerorec", sample_header(), error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}
