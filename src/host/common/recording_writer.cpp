/*
 * Writes a recording as a signature, a version and a row of blocks with check sums. start opens
 * the file and writes everything that comes before the events; the event methods then gather bytes
 * in buffer_, which flush writes out as one block, and finish adds the end block and closes the
 * file. Events are stored as differences from the previous call and clock reading, so they have to
 * be given in call order. After the first failed write fd_ is -1 and failure_ holds the reason,
 * and later events are dropped without an error of their own.
 */
#include "host/common/recording_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

using recording::BlockKind;
using recording::EventKind;

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A file name: its length in one byte, then its bytes (longer names are cut at 255 bytes).
void put_name(std::vector<uint8_t>& out, const std::string& name) {
    // The length has to fit the single byte in front of the name.
    const size_t n = std::min<size_t>(name.size(), 255);
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n));
}

// The header's "key=value" lines; a value never holds a line break.
std::vector<uint8_t> header_payload(const recording::Header& h) {
    std::string text = "program=aerodrome\nfront=" + h.front + "\nclock=" + std::to_string(h.start_clock_us) +
                       "\nfps=" + std::to_string(h.fps) + "\n";
    if (!h.made.empty()) text += "made=" + h.made + "\n";
    if (!h.note.empty()) {
        // A line break would start a new header line: the note "a\nfps=5" would be read back as a
        // pace of 5.
        std::string note = h.note;
        for (char& c : note) {
            if (c == '\n' || c == '\r') c = ' ';
        }
        text += "note=" + note + "\n";
    }
    return {text.begin(), text.end()};
}

}  // namespace

// Closes without flushing: events still in the buffer are lost unless flush or finish ran before,
// and without finish there is no end block.
RecordingWriter::~RecordingWriter() {
    if (fd_ >= 0) ::close(fd_);
}

bool RecordingWriter::start(const std::filesystem::path& file, const recording::Header& header,
                            std::string& error) {
    file_ = file;
    // An existing file is emptied at once. O_CLOEXEC keeps the descriptor from programs started
    // with exec.
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = file.string() + ": cannot write the recording: " + std::strerror(errno);
        return false;
    }
    std::vector<uint8_t> start(recording::kSignature.begin(), recording::kSignature.end());
    start.push_back(static_cast<uint8_t>(recording::kFormatVersion & 0xFF));
    start.push_back(static_cast<uint8_t>(recording::kFormatVersion >> 8));
    bool ok = write_all(start.data(), start.size());
    const std::vector<uint8_t> text = header_payload(header);
    // Once `ok` is false the && skips the remaining writes, and failure_ keeps the first reason.
    ok = ok && write_block(BlockKind::kHeader, text.data(), text.size());
    for (const recording::StoredFile& f : header.list_files) {
        std::vector<uint8_t> payload;
        payload.push_back(f.present ? 1 : 0);
        put_name(payload, f.name);
        payload.insert(payload.end(), f.bytes.begin(), f.bytes.end());
        ok = ok && write_block(BlockKind::kListFile, payload.data(), payload.size());
    }
    for (const recording::SeenFile& f : header.seen_files) {
        std::vector<uint8_t> payload;
        put_name(payload, f.name);
        // Ten bytes hold the longest varint, since 64 bits at seven a byte need ten.
        uint8_t size[10];
        payload.insert(payload.end(), size, size + recording::put_varint(size, f.size));
        put_u32(payload, f.crc);
        ok = ok && write_block(BlockKind::kFileSeen, payload.data(), payload.size());
    }
    // An empty block of events: the start is complete, and a file cut off later replays.
    ok = ok && write_block(BlockKind::kEvents, nullptr, 0);
    if (!ok) {
        error = failure_;
        return false;
    }
    // The first clock step is counted from the header's clock, which is also where the reader
    // begins.
    last_clock_us_ = header.start_clock_us;
    return true;
}

// Flushes only between events, so no event is split over two blocks. The buffer therefore needs
// room above kFlushAt for the longest event, a stick with all axes. `call` must not be lower than
// in the previous event, or the unsigned difference wraps.
void RecordingWriter::begin_event(EventKind kind, uint64_t call) {
    if (used_ >= kFlushAt) flush();
    const uint64_t advance = call - last_call_;
    last_call_ = call;
    if (advance < recording::kAdvanceInByte) {
        put(static_cast<uint8_t>(static_cast<uint8_t>(kind) | advance << 4));
    } else {
        // The remainder goes into a varint: an advance of exactly kAdvanceInByte is followed by 0.
        put(static_cast<uint8_t>(static_cast<uint8_t>(kind) | recording::kAdvanceInByte << 4));
        put_varint(advance - recording::kAdvanceInByte);
    }
}

// A steady clock costs little: from 1000, the readings 1050, 1100 and 1150 store the step 50 once
// and then two kClockAgain events without a value. A flush in between does not reset the step, as
// the reader carries it across blocks too.
void RecordingWriter::clock(uint64_t call, uint64_t time_of_day_us) {
    const int64_t step = static_cast<int64_t>(time_of_day_us) - static_cast<int64_t>(last_clock_us_);
    last_clock_us_ = time_of_day_us;
    if (step == last_step_us_) {
        begin_event(EventKind::kClockAgain, call);
        return;
    }
    last_step_us_ = step;
    begin_event(EventKind::kClock, call);
    put_varint(recording::zigzag(step));
}

// Character first, then scan code, the order in which the reader fills its KeyStroke.
void RecordingWriter::key(uint64_t call, KeyStroke key) {
    begin_event(EventKind::kKey, call);
    put(key.character);
    put(key.scan_code);
}

void RecordingWriter::tick(uint64_t call) {
    begin_event(EventKind::kTick, call);
}

// Stores only the axes named in `mask`, lowest first. The mask must not be 0, because the reader
// refuses such an event as damage.
void RecordingWriter::stick(uint64_t call, uint8_t mask, const std::array<uint16_t, 4>& axes,
                            uint8_t buttons) {
    begin_event(EventKind::kStick, call);
    put(mask);
    for (size_t i = 0; i < 4; ++i) {
        if (mask & (1u << i)) put_varint(axes[i]);
    }
    if (mask & recording::kStickButtons) put(buttons);
}

void RecordingWriter::close_requested(uint64_t call) {
    begin_event(EventKind::kClose, call);
}

void RecordingWriter::frame(uint64_t call, uint64_t hash) {
    begin_event(EventKind::kFrame, call);
    for (int i = 0; i < 8; ++i) put(static_cast<uint8_t>(hash >> (8 * i)));
}

// Empties the buffer even when the file is closed, so that it cannot fill up after a failure.
void RecordingWriter::flush() {
    if (used_ == 0) return;
    if (fd_ >= 0) write_block(BlockKind::kEvents, buffer_.data(), used_);
    used_ = 0;
}

// The flush comes first because the reader accepts nothing after the end block. The result also
// reports a failure from any earlier write.
bool RecordingWriter::finish(const recording::End& end, std::string& error) {
    flush();
    uint8_t payload[20];
    size_t n = recording::put_varint(payload, end.calls);
    n += recording::put_varint(payload + n, end.mission_frames);
    if (fd_ >= 0) write_block(BlockKind::kEnd, payload, n);
    if (fd_ >= 0 && ::close(fd_) != 0) fail(errno);
    fd_ = -1;
    error = failure_;
    return failure_.empty();
}

// One write for the whole block, so that a cut-off file ends in at most one partial block.
bool RecordingWriter::write_block(BlockKind kind, const uint8_t* payload, size_t size) {
    // Blocks with up to kBufferBytes of payload are put together on the stack; larger ones, such
    // as a long list file, go to the heap.
    std::array<uint8_t, kBufferBytes + recording::kBlockOverhead> small;
    std::vector<uint8_t> large;
    uint8_t* block = small.data();
    if (size + recording::kBlockOverhead > small.size()) {
        large.resize(size + recording::kBlockOverhead);
        block = large.data();
    }
    block[0] = static_cast<uint8_t>(kind);
    for (int i = 0; i < 4; ++i) block[1 + i] = static_cast<uint8_t>(size >> (8 * i));
    // An empty block comes with a null payload, which memcpy must not be given even for zero
    // bytes.
    if (size > 0) std::memcpy(block + 5, payload, size);
    const uint32_t crc = recording::crc32_of(block, 5 + size);
    for (int i = 0; i < 4; ++i) block[5 + size + i] = static_cast<uint8_t>(crc >> (8 * i));
    return write_all(block, size + recording::kBlockOverhead);
}

// write may take only part of the data or be interrupted by a signal, so it is repeated for the
// rest. A result of 0 is reported as a full disk, since errno says nothing then.
bool RecordingWriter::write_all(const uint8_t* data, size_t size) {
    while (size > 0 && fd_ >= 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail(n < 0 ? errno : ENOSPC);
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return fd_ >= 0;
}

// Keeps the first message, which names the cause. With fd_ at -1, write_all returns false without
// trying again.
void RecordingWriter::fail(int error) {
    if (failure_.empty()) failure_ = file_.string() + ": cannot write the recording: " + std::strerror(error);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}
