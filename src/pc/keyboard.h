// The BIOS keyboard type-ahead buffer: 15 keys, each a character and a PC set-1 scan code.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

struct KeyStroke {
    uint8_t character;  // 0 for an extended key (cursor, keypad with NumLock off, function keys)
    uint8_t scan_code;
};

// Scan codes of the keys the game knows.
namespace scan {
inline constexpr uint8_t kEsc = 0x01, kEnter = 0x1C, kSpace = 0x39, kBackspace = 0x0E;
inline constexpr uint8_t kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF4 = 0x3E, kF10 = 0x44;
inline constexpr uint8_t kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B, kCentre = 0x4C, kRight = 0x4D;
inline constexpr uint8_t kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51, kIns = 0x52, kDel = 0x53;
}  // namespace scan

class Keyboard {
  public:
    static constexpr int kCapacity = 15;
    static constexpr int kSlots =
        kCapacity + 1;  // one stays free, so that a full ring and an empty one differ
    // The front types a key; false when the buffer is full (the BIOS beeps and drops it).
    bool push(KeyStroke key);
    bool empty() const;
    // DOS 06h reads one key; an extended key gives 0 now and its scan code at the next read.
    bool pop(KeyStroke& key);
    void clear();
    // Keys taken in so far (a count that only grows), and the key of push number n (0 the first); the
    // buffer still holds the key of any of the last kCapacity pushes, read or not.
    uint32_t push_count() const { return pushes_.load(std::memory_order_acquire); }
    KeyStroke pushed_key(uint32_t n) const { return ring_[n % kSlots]; }

  private:
    std::array<KeyStroke, kSlots> ring_{};
    std::atomic<int> head_{0};
    std::atomic<int> tail_{0};
    std::atomic<uint32_t> pushes_{0};
};
