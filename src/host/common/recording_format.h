// The recording file: what the front handed the PC, as the program took it, and a hash of the traced state
// at the end of every mission frame. docs/recording.md describes the bytes; this header names them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/keyboard.h"

namespace recording {

inline constexpr std::array<uint8_t, 8> kSignature = {'A', 'E', 'R', 'O', 'R', 'E', 'C', 0x1A};
inline constexpr uint16_t kFormatVersion = 1;
inline constexpr char kExtension[] = ".aerorec";

// Blocks: a kind byte, the payload's length (u32, little-endian), the payload, and the CRC-32 of the three.
enum class BlockKind : uint8_t {
    kHeader = 'H',    // "key=value" lines
    kListFile = 'L',  // a list file as it was at the start
    kFileSeen = 'S',  // another file of the game directory: its name, size and CRC-32
    kEvents = 'R',    // events
    kEnd = 'E',       // the program ended: the number of calls and mission frames
};
inline constexpr size_t kBlockOverhead = 1 + 4 + 4;
inline constexpr size_t kMaxBlockPayload = 1u << 20;

// An event's first byte: its kind in the low four bits, and in the high four how many of the front's calls
// came since the previous event's call (15: a varint after the byte holds that number less 15).
enum class EventKind : uint8_t {
    kClockAgain = 1,  // the clock read returned the previous reading plus the previous step
    kClock = 2,       // the clock read returned the previous reading plus a step (zigzag varint, µs)
    kKey = 3,         // a key went into the keyboard buffer: character, scan code
    kTick = 4,        // one timer tick ran
    kStick = 5,       // the game port's settings changed: a mask byte, then the changed axes (varints)
                      // and, with mask bit 4, the buttons held (bits 0..3)
    kClose = 6,       // the front asked the program to stop
    kFrame = 7,       // a mission frame ended: the 64-bit hash of its traced state (little-endian)
};
inline constexpr uint8_t kAdvanceInByte = 15;
inline constexpr uint8_t kStickButtons = 0x10;

// One event as read back. `call` counts the front's calls from the program's start (0 = before it).
struct Event {
    EventKind kind = EventKind::kTick;
    uint64_t call = 0;
    uint64_t clock_us = 0;  // kClock, kClockAgain: the reading, µs since midnight
    KeyStroke key{0, 0};    // kKey
    uint8_t stick_mask = 0;
    std::array<uint16_t, 4> axes{};  // kStick: the axes whose mask bit is set
    uint8_t buttons = 0;             // kStick with kStickButtons: bit n set = button n held
    uint64_t hash = 0;               // kFrame
};

inline constexpr uint64_t kUsPerDay = 86400ull * 1'000'000;

// Varints: seven bits a byte, low first, the high bit set on all but the last.
inline size_t put_varint(uint8_t* out, uint64_t value) {
    size_t n = 0;
    while (value >= 0x80) {
        out[n++] = static_cast<uint8_t>(value | 0x80);
        value >>= 7;
    }
    out[n++] = static_cast<uint8_t>(value);
    return n;
}
inline uint64_t zigzag(int64_t v) {
    return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
inline int64_t unzigzag(uint64_t v) {
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
}

uint32_t crc32_of(const uint8_t* data, size_t size, uint32_t crc = 0);

}  // namespace recording

namespace recording {

// A list file as it was when the program started; a missing one is stored as missing.
struct StoredFile {
    std::string name;
    bool present = false;
    std::vector<uint8_t> bytes;
};

// Another file the game could read (a picture file): only its size and CRC-32, so that a replay can warn
// when its own copy differs.
struct SeenFile {
    std::string name;
    uint64_t size = 0;
    uint32_t crc = 0;
};

struct Header {
    std::string front;            // "headless" or "window"
    uint64_t start_clock_us = 0;  // the clock at start-up, µs since midnight: it seeds the random draws
    int fps = 10;                 // the mission pace the session was held to (0: as fast as it could)
    std::string made;             // local time of the recording, "YYYY-MM-DD HH:MM:SS"
    std::string note;             // why its hashes were last refreshed, if they were
    std::vector<StoredFile> list_files;
    std::vector<SeenFile> seen_files;
};

struct End {
    uint64_t calls = 0;           // the front's calls from the start to the end
    uint64_t mission_frames = 0;  // frame events
};

}  // namespace recording
