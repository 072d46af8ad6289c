/*
 * Turns the bytes of a recording into a checked object that can be replayed. load reads the file
 * and hands it to parse, which walks the blocks, fills the header and notes where each block of
 * events lies in bytes_. check_events then decodes the events once from first to last, and a
 * Cursor later decodes them again on demand from the same bytes, so no decoded events are kept.
 * Call number, clock and clock step run on from event to event and across blocks, so decoding has
 * to start at the first event and go in order.
 */
#include "host/common/recording_reader.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "host/common/option_files.h"

namespace {

using recording::BlockKind;
using recording::EventKind;

// Low byte first. Each byte is widened to 32 bits before its shift, so the top one never passes
// through a signed int.
uint32_t get_u32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// A varint of at most ten bytes inside [at, end): false if it runs past the end or past 64 bits.
bool get_varint(const std::vector<uint8_t>& b, size_t& at, size_t end, uint64_t& value) {
    // Seven bits a byte, lowest group first, the top bit set while more follow: 0xAC 0x02 gives 44
    // + (2 << 7) = 300.
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at >= end) return false;
        const uint8_t byte = b[at++];
        // Nine bytes have filled 63 bits, so the tenth has room for one bit and no continuation
        // mark.
        if (shift == 63 && byte > 1) return false;
        value |= uint64_t{byte & 0x7Fu} << shift;
        if ((byte & 0x80) == 0) return true;
    }
    return false;
}

// The names a recording may store: plain file names of a DOS directory, nothing with a path in it.
bool plain_name(const std::string& name) {
    // "." and ".." are made of allowed characters, so the loop below would let them through.
    if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
    for (const char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// One length byte, then the name. `at` may have moved even when the result is false, so a caller
// has to give up on the block.
bool get_name(const std::vector<uint8_t>& b, size_t& at, size_t end, std::string& name) {
    if (at >= end) return false;
    const size_t n = b[at++];
    // Compared with what is left of the block, so the range copied below cannot pass `end`.
    if (n > end - at) return false;
    name.assign(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    return plain_name(name);
}

// The whole text has to be decimal digits: for an unsigned value from_chars takes no sign or
// leading space, an empty text fails, and "12x" stops short of the end.
std::optional<uint64_t> number(const std::string& text, uint64_t high) {
    uint64_t v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || p != text.data() + text.size() || v > high) return std::nullopt;
    return v;
}

// Takes the lines in any order; of a repeated key the last value counts. Only the clock is
// required, because the first clock step is counted from it. Other fields keep what Header starts
// with.
bool parse_header(const std::vector<uint8_t>& b, size_t begin, size_t end, recording::Header& h,
                  std::string& why) {
    bool has_clock = false;
    size_t at = begin;
    while (at < end) {
        size_t eol = at;
        while (eol < end && b[eol] != '\n') ++eol;
        const std::string line(b.begin() + static_cast<std::ptrdiff_t>(at),
                               b.begin() + static_cast<std::ptrdiff_t>(eol));
        // Steps over the line break. A last line without one leaves `at` at end + 1, which ends
        // the loop too.
        at = eol + 1;
        if (line.empty()) continue;
        // The first '=' divides the line, so "note=a=b" gives the note "a=b".
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            why = "a header line without '='";
            return false;
        }
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "clock") {
            // A time of day runs from 0 to one microsecond before kUsPerDay.
            const auto v = number(value, recording::kUsPerDay - 1);
            if (!v) {
                why = "the start-up clock '" + value + "' is no time of day";
                return false;
            }
            h.start_clock_us = *v;
            has_clock = true;
        } else if (key == "fps") {
            const auto v = number(value, 1000);
            if (!v) {
                why = "the pace '" + value + "' is no number of frames a second";
                return false;
            }
            h.fps = static_cast<int>(*v);
        } else if (key == "front") {
            h.front = value;
        } else if (key == "made") {
            h.made = value;
        } else if (key == "note") {
            h.note = value;
        }  // other keys: written by a later build of the same format, of no use here
    }
    if (!has_clock) why = "the header has no start-up clock";
    return has_clock;
}

}  // namespace

std::unique_ptr<Recording> Recording::load(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!read_input_file(file, kMaxFileBytes, text, error)) return nullptr;
    std::vector<uint8_t> bytes(text.begin(), text.end());
    // Swapping with an empty string gives the memory back before parsing, so a large file is not
    // held twice.
    std::string().swap(text);
    return parse(std::move(bytes), file.string(), error);
}

// A block is one byte of kind, four of length, the payload and four of CRC-32. The order enforced
// is the header, then list files and file descriptions, then events, then at most one end block
// with nothing behind it.
std::unique_ptr<Recording> Recording::parse(std::vector<uint8_t> bytes, const std::string& name,
                                            std::string& error) {
    auto r = std::unique_ptr<Recording>(new Recording());
    r->bytes_ = std::move(bytes);
    const std::vector<uint8_t>& b = r->bytes_;
    const size_t sig = recording::kSignature.size();
    // Returns nullptr so that a check can set the message and leave parse in one statement. `at`
    // counts from the start of the file.
    auto damaged = [&](size_t at, const std::string& why) {
        error = name + ": the recording is damaged at byte " + std::to_string(at) + ": " + why;
        return nullptr;
    };
    // A file shorter than the signature passes as far as it agrees, and is then reported as cut
    // off, not as something foreign.
    for (size_t i = 0; i < sig && i < b.size(); ++i) {
        if (b[i] != recording::kSignature[i]) {
            error = name + ": not a recording of this game";
            return nullptr;
        }
    }
    if (b.size() < sig + 2) {
        error = name + ": the recording is cut off before its header";
        return nullptr;
    }
    // Low byte first. The test comes before the block loop, so blocks of another format version
    // are not interpreted.
    const uint16_t version = static_cast<uint16_t>(b[sig] | b[sig + 1] << 8);
    if (version != recording::kFormatVersion) {
        error = name + ": a recording in format version " + std::to_string(version) +
                "; this build reads version " + std::to_string(recording::kFormatVersion) +
                " only (replay it with a build of its own time)";
        return nullptr;
    }

    bool has_header = false, in_events = false;
    size_t at = sig + 2;
    while (at < b.size()) {
        const size_t block = at;
        // Kind and length take five bytes. With fewer left there is no length to read, and cut_off
        // is then true before its subtraction could wrap.
        const bool whole_frame = b.size() - at >= 5;
        const uint32_t length = whole_frame ? get_u32(&b[at + 1]) : 0;
        const auto kind = static_cast<BlockKind>(b[at]);
        // Has to come before the cut-off test: an absurd length would otherwise reach past the end
        // of the file and pass for an interrupted write.
        if (whole_frame && length > recording::kMaxBlockPayload) return damaged(block, "a block too long");
        // The 4 is the check sum. A payload of 10 needs 19 bytes; with 18 left, 13 < 14 makes the
        // block cut off.
        const bool cut_off = !whole_frame || b.size() - at - 5 < size_t{length} + 4;
        if (cut_off) {
            // The program stopped while it wrote this block: the blocks before it are all there is. (Its
            // events are left out, since nothing checks them.)
            if (r->complete_) return damaged(block, "a block after the end block");
            // Without the header or the full set of files there is nothing to replay from, so only
            // a partial events or end block may be dropped.
            if (!has_header || kind == BlockKind::kHeader || kind == BlockKind::kListFile ||
                kind == BlockKind::kFileSeen) {
                error = name + ": the recording is cut off before its events begin";
                return nullptr;
            }
            if (kind != BlockKind::kEvents && kind != BlockKind::kEnd) {
                return damaged(block, "a block of unknown kind " + std::to_string(static_cast<int>(kind)));
            }
            break;
        }
        const size_t payload = at + 5, payload_end = payload + length;
        // The sum covers the kind and length bytes as well, so a changed kind does not pass as a
        // different block.
        if (recording::crc32_of(&b[at], 5 + length) != get_u32(&b[payload_end])) {
            return damaged(block, "its check sum does not match (the file was changed or damaged)");
        }
        at = payload_end + 4;
        if (r->complete_) return damaged(block, "a block after the end block");
        if (!has_header && kind != BlockKind::kHeader) return damaged(block, "the header is missing");
        size_t p = payload;
        switch (kind) {
            case BlockKind::kHeader: {
                if (has_header) return damaged(block, "a second header");
                std::string why;
                if (!parse_header(b, payload, payload_end, r->header_, why)) return damaged(block, why);
                has_header = true;
                break;
            }
            case BlockKind::kListFile: {
                recording::StoredFile f;
                if (in_events) return damaged(block, "a list file among the events");
                if (p >= payload_end || b[p] > 1)
                    return damaged(block, "a list file neither present nor missing");
                f.present = b[p++] == 1;
                if (!get_name(b, p, payload_end, f.name)) return damaged(block, "a list file's name");
                // The contents have no length of their own: they are all that the payload holds
                // after the name.
                f.bytes.assign(b.begin() + static_cast<std::ptrdiff_t>(p),
                               b.begin() + static_cast<std::ptrdiff_t>(payload_end));
                if (!f.present && !f.bytes.empty())
                    return damaged(block, "a missing list file with contents");
                r->header_.list_files.push_back(std::move(f));
                break;
            }
            case BlockKind::kFileSeen: {
                recording::SeenFile f;
                uint64_t size = 0;
                if (in_events) return damaged(block, "a file's description among the events");
                // Exactly the four bytes of the CRC must remain after the size, so neither a short
                // nor a padded block is accepted.
                if (!get_name(b, p, payload_end, f.name) || !get_varint(b, p, payload_end, size) ||
                    payload_end - p != 4) {
                    return damaged(block, "a file's description");
                }
                f.size = size;
                f.crc = get_u32(&b[p]);
                r->header_.seen_files.push_back(std::move(f));
                break;
            }
            case BlockKind::kEvents:
                in_events = true;
                r->event_blocks_.push_back({payload, payload_end});
                // Offsets into bytes_, which parse does not change once the blocks are being
                // walked.
                break;
            case BlockKind::kEnd:
                if (!get_varint(b, p, payload_end, r->end_.calls) ||
                    !get_varint(b, p, payload_end, r->end_.mission_frames) || p != payload_end) {
                    return damaged(block, "the end block");
                }
                // An end block also counts as the start of the events, so a recording that ended
                // without an events block is accepted.
                in_events = true;
                r->complete_ = true;
                break;
            default:
                return damaged(block, "a block of unknown kind " + std::to_string(static_cast<int>(kind)));
        }
    }
    // Gets here when the file stops between blocks, or inside its first events block, before a
    // whole events or end block was read.
    if (!in_events) {
        error = name + ": the recording is cut off before its events begin";
        return nullptr;
    }
    if (!r->check_events(name, error)) return nullptr;
    return r;
}

// Starts from the same call, clock and step as a Cursor, so what passes here decodes the same way
// in next(). It also sets mission_frames_ and last_call_.
bool Recording::check_events(const std::string& name, std::string& error) {
    uint64_t call = 0, clock_us = header_.start_clock_us, clock_call = 0;
    int64_t step_us = 0;
    bool clock_seen = false;
    recording::Event e;
    for (const Span& span : event_blocks_) {
        for (size_t at = span.begin;;) {
            const size_t start = at;
            std::string why;
            const int result = decode(span, at, call, clock_us, step_us, e, why);
            if (result == 0) break;
            if (result < 0) {
                error = name + ": the recording is damaged at byte " + std::to_string(start) + ": " + why;
                return false;
            }
            if (e.kind == EventKind::kClock || e.kind == EventKind::kClockAgain) {
                // Call 0 is the time of attaching, before calls are counted, and the recorder
                // writes at most one reading for a counted call.
                if (e.call == 0 || (clock_seen && clock_call == e.call)) {
                    error = name + ": the recording is damaged at byte " + std::to_string(start) +
                            ": a clock reading where the program read no clock";
                    return false;
                }
                clock_seen = true;
                clock_call = e.call;
            }
            if (e.kind == EventKind::kFrame) ++mission_frames_;
            // An advance is unsigned, so within a recording the last event carries the highest
            // call number.
            last_call_ = e.call;
        }
    }
    // Calls after the last event may have left nothing to record: a last event in call 40 with 45
    // calls in the end block is fine. The frame count has to match exactly.
    if (complete_ && (end_.calls < last_call_ || end_.mission_frames != mission_frames_)) {
        error = name + ": the recording is damaged: its end block does not match its events";
        return false;
    }
    return true;
}

// Works on local copies and stores `at`, `call`, `clock_us` and `step_us` only when the event is
// complete, so a damaged event leaves them as they were. `e` is overwritten earlier and counts
// only with result 1.
int Recording::decode(const Span& span, size_t& at, uint64_t& call, uint64_t& clock_us, int64_t& step_us,
                      recording::Event& e, std::string& why) const {
    const std::vector<uint8_t>& b = bytes_;
    const size_t end = span.end;
    if (at >= end) return 0;
    size_t p = at;
    const auto cut = [&](const char* what) {
        why = std::string(what) + " runs past the end of its block";
        return -1;
    };
    const uint8_t op = b[p++];
    // The low four bits are the kind, the high four the calls passed since the previous event; 0
    // means the same call. The value kAdvanceInByte says that a varint with the remainder follows.
    const auto kind = static_cast<EventKind>(op & 0x0F);
    uint64_t advance = op >> 4;
    if (advance == recording::kAdvanceInByte) {
        uint64_t more = 0;
        if (!get_varint(b, p, end, more)) return cut("an event's call number");
        // The bound also keeps the addition below from wrapping.
        if (more > (uint64_t{1} << 48)) {
            why = "an event's call number out of range";
            return -1;
        }
        advance += more;
    }
    // Each event starts fresh: the frame hash is or-ed together below, and axes outside the mask
    // are not assigned at all.
    e = recording::Event{};
    e.kind = kind;
    uint64_t reading = clock_us;
    int64_t step = step_us;
    switch (kind) {
        // Nothing follows the first byte, because the previous step is applied again: after a step
        // of 50 from 1000 to 1050, this gives 1100.
        case EventKind::kClockAgain:
            break;
        case EventKind::kClock: {
            uint64_t z = 0;
            if (!get_varint(b, p, end, z)) return cut("a clock step");
            // Steps are signed, since the time of day falls back when it passes midnight.
            step = recording::unzigzag(z);
            break;
        }
        case EventKind::kKey:
            if (end - p < 2) return cut("a key");
            e.key = {b[p], b[p + 1]};
            p += 2;
            break;
        case EventKind::kTick:
        case EventKind::kClose:
            break;
        case EventKind::kStick: {
            if (p >= end) return cut("a joystick setting");
            e.stick_mask = b[p++];
            // Four axis bits and the buttons bit fill 0x1F, so a higher mask names something that
            // does not exist.
            if (e.stick_mask == 0 || e.stick_mask > 0x1F) {
                why = "a joystick setting that sets nothing";
                return -1;
            }
            for (size_t i = 0; i < 4; ++i) {
                // Values are stored only for axes in the mask, lowest first. Whoever uses the
                // event has to look at stick_mask before axes.
                if ((e.stick_mask & (1u << i)) == 0) continue;
                uint64_t v = 0;
                if (!get_varint(b, p, end, v)) return cut("a joystick axis");
                if (v > 0xFFFF) {
                    why = "a joystick axis out of range";
                    return -1;
                }
                e.axes[i] = static_cast<uint16_t>(v);
            }
            if (e.stick_mask & recording::kStickButtons) {
                if (p >= end) return cut("the joystick's buttons");
                e.buttons = b[p++];
                if (e.buttons > 0x0F) {
                    why = "a joystick button that does not exist";
                    return -1;
                }
            }
            break;
        }
        case EventKind::kFrame:
            if (end - p < 8) return cut("a frame's hash");
            for (int i = 0; i < 8; ++i) e.hash |= uint64_t{b[p + static_cast<size_t>(i)]} << (8 * i);
            p += 8;
            break;
        default:
            why = "an event of unknown kind " + std::to_string(op & 0x0F);
            return -1;
    }
    if (kind == EventKind::kClock || kind == EventKind::kClockAgain) {
        // Added as signed numbers, so a step back past zero shows as negative and is refused, not
        // taken for a huge time.
        const int64_t next = static_cast<int64_t>(reading) + step;
        if (next < 0 || static_cast<uint64_t>(next) >= recording::kUsPerDay) {
            why = "a clock reading that is no time of day";
            return -1;
        }
        reading = static_cast<uint64_t>(next);
        e.clock_us = reading;
    }
    at = p;
    call += advance;
    clock_us = reading;
    step_us = step;
    e.call = call;
    return 1;
}

// Keeps a pointer to the recording, which therefore has to outlive the cursor.
Recording::Cursor::Cursor(const Recording& r) : recording_(&r), clock_us_(r.header_.start_clock_us) {
    if (!r.event_blocks_.empty()) at_ = r.event_blocks_[0].begin;
}

bool Recording::Cursor::next(recording::Event& event) {
    const auto& blocks = recording_->event_blocks_;
    while (block_ < blocks.size()) {
        std::string why;
        // check_events has already refused damaged events, so a result other than 1 means that
        // this block is used up.
        if (recording_->decode(blocks[block_], at_, call_, clock_us_, step_us_, event, why) == 1) return true;
        // Only the position moves to the new block; call, clock and step carry on. Empty blocks
        // are passed by the loop, and after the last one further calls keep returning false.
        if (++block_ < blocks.size()) at_ = blocks[block_].begin;
    }
    return false;
}
