// Reading a span image byte by byte. Reading past the bytes reads the end mark, so a picture number or
// position outside its bank draws nothing.
#pragma once

#include <cstdint>
#include <span>

struct Game;

inline constexpr uint8_t kPictureEnd = 0xAA;
inline constexpr uint8_t kNewRow = 0x80;

class PictureReader {
  public:
    explicit PictureReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint8_t next() { return at_ < bytes_.size() ? bytes_[at_++] : kPictureEnd; }
    int8_t next_signed() { return static_cast<int8_t>(next()); }
    // A span record: its control byte and its two ends, each read as next() reads it.
    void next_record(uint8_t& control, int8_t& first, int8_t& last) {
        if (bytes_.size() - at_ >= 3) {
            control = bytes_[at_];
            first = static_cast<int8_t>(bytes_[at_ + 1]);
            last = static_cast<int8_t>(bytes_[at_ + 2]);
            at_ += 3;
            return;
        }
        control = next();
        first = next_signed();
        last = next_signed();
    }

  private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// The bytes of picture k of an image bank (an image area id), from its start to the end of the bank.
std::span<const uint8_t> bank_picture_bytes(Game& g, uint16_t bank, uint16_t k);
