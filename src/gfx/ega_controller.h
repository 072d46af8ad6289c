// Programming the EGA graphics controller (index at 3CEh, value at 3CFh). Every EGA drawing operation
// sets what it needs and hands the registers back in their rest state: bit mask FFh, mode 0, replace,
// enable set/reset 0, colour don't-care 0Fh.
#pragma once

#include <cstdint>
#include <cstring>

#include "game/game.h"

namespace gc_reg {
inline constexpr uint8_t kSetReset = 0, kEnableSetReset = 1, kDataRotate = 3, kMode = 5, kColourDontCare = 7,
                         kBitMask = 8;
inline constexpr uint8_t kFunctionXor = 0x18;  // data rotate / function select: XOR with the latches
inline constexpr uint8_t kWriteMode1 = 0x01, kWriteMode2 = 0x02, kReadMode1 = 0x08;
}  // namespace gc_reg

inline void gc_out(Game& g, uint8_t index, uint8_t value) {
    Pc& pc = g.pc;  // one machine for both writes, so the compiler sees the index the first one set
    pc.port_out(0x3CE, index);
    pc.port_out(0x3CF, value);
}

// A latch read followed by a write to the same plane byte.
inline void ega_read_write(Game& g, uint16_t offset, uint8_t value) {
    g.pc.video.ega_read(offset);
    g.pc.video.ega_write(offset, value);
}

// The drawers write set/reset colours on the planes' words at once, doing to the planes and the registers
// what programming the controller and reading and writing each byte does.
//
// A byte read (the latches load the word) and written with the colour's planes under `bits`.
inline void set_reset_write(Video& video, uint32_t& word, uint8_t bits, uint32_t colour_planes) {
    const uint32_t mask = ega_word::every_plane(bits);
    std::memcpy(video.gc.latch.data(), &word, 4);
    word = (word & ~mask) | (colour_planes & mask);
}
// `count` words of the planes' bytes `colour_planes`: the middle of a fill, where every bit takes the colour.
inline void fill_planes(uint32_t* to, int count, uint32_t colour_planes) {
    const uint32_t four[4] = {colour_planes, colour_planes, colour_planes, colour_planes};
    if (count < 4) {
        for (int at = 0; at < count; ++at) to[at] = colour_planes;
        return;
    }
    for (int at = 0; at + 4 < count; at += 4) std::memcpy(to + at, four, 16);
    std::memcpy(to + count - 4, four, 16);
}
// The registers as a set/reset fill of `colour` hands them back: set/reset the colour, enable set/reset 0,
// bit mask FFh, the index at enable set/reset.
inline void leave_after_set_reset_fill(Video& video, uint8_t colour) {
    GraphicsController& gc = video.gc;
    gc.set_reset = static_cast<uint8_t>(colour & 0x0F);
    gc.enable_set_reset = 0;
    gc.bit_mask = 0xFF;
    gc.index = gc_reg::kEnableSetReset;
}
