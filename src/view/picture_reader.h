// Reading a span image byte by byte. Reading past the bytes reads the end mark, so a picture number or
// position outside its bank draws nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct Game;

inline constexpr uint8_t kPictureEnd = 0xAA;
inline constexpr uint8_t kNewRow = 0x80;

class PictureReader {
  public:
    explicit PictureReader(std::span<const uint8_t> bytes, size_t at = 0) : bytes_(bytes), at_(at) {}

    std::span<const uint8_t> bytes() const { return bytes_; }
    // Where the next byte is read: a record read takes three bytes, even past the end.
    size_t at() const { return at_; }

    uint8_t next() { return at_ < bytes_.size() ? bytes_[at_++] : kPictureEnd; }
    int8_t next_signed() { return static_cast<int8_t>(next()); }
    // A span record: its control byte and its two ends, each read as next() reads it.
    void next_record(uint8_t& control, int8_t& first, int8_t& last) {
        if (at_ + 3 <= bytes_.size()) {
            control = bytes_[at_];
            first = static_cast<int8_t>(bytes_[at_ + 1]);
            last = static_cast<int8_t>(bytes_[at_ + 2]);
        } else {
            control = byte_at(at_);
            first = static_cast<int8_t>(byte_at(at_ + 1));
            last = static_cast<int8_t>(byte_at(at_ + 2));
        }
        at_ += 3;
    }
    // The records up to the next row's first (or the end mark), which is left in the three.
    void skip_row(uint8_t& control, int8_t& first, int8_t& last) {
        do {
            next_record(control, first, last);
        } while (!(control & kNewRow));
    }

  private:
    uint8_t byte_at(size_t at) const { return at < bytes_.size() ? bytes_[at] : kPictureEnd; }

    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// The bytes of picture k of an image bank (an image area id), from its start to the end of the bank.
std::span<const uint8_t> bank_picture_bytes(Game& g, uint16_t bank, uint16_t k);

// What `find` works out from a picture of the built-in banks, whose bytes never change, remembered for the
// pictures drawn lately (most are drawn again the next frame): one memory for each kind of fact.
template <class Facts, size_t kSlots, class Find>
const Facts& remembered_for(std::span<const uint8_t> picture, Find find) {
    struct Remembered {
        const uint8_t* bytes = nullptr;
        size_t size = 0;
        Facts facts;
    };
    thread_local std::array<Remembered, kSlots> remembered;
    const auto at = reinterpret_cast<uintptr_t>(picture.data());
    Remembered& slot = remembered[(at ^ (at >> 6)) % kSlots];
    if (slot.bytes != picture.data() || slot.size != picture.size())
        slot = {picture.data(), picture.size(), find()};
    return slot.facts;
}
