// Video memory: the CGA region at B800h, the four EGA planes at A000h with the graphics controller
// (ports 3CEh/3CFh) between the CPU and the planes, and the text-mode cells.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "a word's low byte is plane 0");

// The graphics controller's registers, by index (port 3CEh selects, 3CFh writes).
struct GraphicsController {
    uint8_t index = 0;
    uint8_t set_reset = 0;         // 0
    uint8_t enable_set_reset = 0;  // 1
    uint8_t colour_compare = 0;    // 2
    uint8_t data_rotate = 0;  // 3: bits 0-2 rotate count, bits 3-4 function (0 replace, 1 AND, 2 OR, 3 XOR)
    uint8_t read_map_select = 0;      // 4
    uint8_t mode = 0;                 // 5: bits 0-1 write mode, bit 3 read mode
    uint8_t miscellaneous = 0;        // 6
    uint8_t colour_dont_care = 0x0F;  // 7
    uint8_t bit_mask = 0xFF;          // 8
    std::array<uint8_t, 4> latch{};
};

struct Video {
    static constexpr uint32_t kCgaBytes = 0x4000;
    static constexpr uint32_t kPlaneBytes = 0x10000;
    static constexpr uint32_t kEgaPageBytes = 0x2000;  // one 320x200 page of mode 0Dh (8000 bytes used)

    uint8_t mode = 3;         // BIOS video mode
    uint8_t page = 0;         // display page
    uint8_t cga_palette = 1;  // 0 green/red/brown, 1 cyan/magenta/white
    uint8_t cga_background = 0;

    std::array<uint8_t, kCgaBytes> cga{};  // B800:0000 in mode 4
    // A000 in mode 0Dh: the four planes' bytes at each address side by side in one word, plane 0 in the low
    // byte, as the latches hold them: a latched read or write is one access to all four.
    std::array<uint32_t, kPlaneBytes> ega{};
    GraphicsController gc;

    uint8_t plane_byte(int plane, uint32_t offset) const {
        return static_cast<uint8_t>(ega[offset & 0xFFFF] >> (8 * plane));
    }
    void set_plane_byte(int plane, uint32_t offset, uint8_t value) {
        uint32_t& word = ega[offset & 0xFFFF];
        word = (word & ~(0xFFu << (8 * plane))) | uint32_t{value} << (8 * plane);
    }

    // A CPU read or write at A000:offset, through the graphics controller as the adapter does it.
    uint8_t ega_read(uint16_t offset);
    void ega_write(uint16_t offset, uint8_t value);
    // `count` reads each followed by a write of `value` at ascending offsets (a string instruction's work).
    void ega_read_write_run(uint16_t offset, uint16_t count, uint8_t value);
    // `count` reads at ascending offsets from `from`, each followed by a write of the byte read at the same
    // place from `to` (a string move's work; in write mode 1 the latches move all four planes).
    void ega_move_run(uint16_t from, uint16_t to, uint16_t count);
    void gc_select(uint8_t index) { gc.index = index; }  // port 3CEh
    inline void gc_write(uint8_t value);                 // port 3CFh
    uint8_t gc_read() const;
    uint8_t compare_latches() const;  // read mode 1's answer from the latches

    // The colour number (0..15, or 0..3 on CGA) of a pixel of the visible page, for the fronts.
    uint8_t visible_pixel(int x, int y) const;

    // Setting a mode puts every register back as the adapter starts (the latches keep their bytes).
    void reset_graphics_controller();
    bool is_graphics() const;  // modes 4 to 6 and 0Dh
    bool is_ega() const;       // mode 0Dh
    // The byte of B800h holding pixel (x, y) of mode 4: even rows in the first 8 KB, odd rows in the second.
    static constexpr uint32_t cga_offset(int x, int y) {
        return static_cast<uint32_t>((y & 1) * 0x2000 + (y >> 1) * 80 + x / 4);
    }
};

inline void Video::gc_write(uint8_t value) {
    switch (gc.index) {
        case 0:
            gc.set_reset = value & 0x0F;
            break;
        case 1:
            gc.enable_set_reset = value & 0x0F;
            break;
        case 2:
            gc.colour_compare = value & 0x0F;
            break;
        case 3:
            gc.data_rotate = value & 0x1F;
            break;
        case 4:
            gc.read_map_select = value & 0x03;
            break;
        case 5:
            gc.mode = value;
            break;
        case 6:
            gc.miscellaneous = value;
            break;
        case 7:
            gc.colour_dont_care = value & 0x0F;
            break;
        case 8:
            gc.bit_mask = value;
            break;
        default:
            break;
    }
}

// Every drawing byte goes through these two, so they are inline.
inline uint8_t Video::ega_read(uint16_t offset) {
    std::memcpy(gc.latch.data(), &ega[offset], 4);
    if ((gc.mode & 0x08) == 0) return gc.latch[gc.read_map_select & 3];
    return compare_latches();
}

// The four planes' bytes side by side in one word, plane 0 lowest: the controller's work on all four at once.
namespace ega_word {
// Bit p of a four-bit plane set to all ones in byte p.
inline constexpr std::array<uint32_t, 16> kSetPlanes = [] {
    std::array<uint32_t, 16> table{};
    for (unsigned bits = 0; bits < 16; ++bits) {
        for (unsigned p = 0; p < 4; ++p) {
            if (bits >> p & 1) table[bits] |= 0xFFu << (8 * p);
        }
    }
    return table;
}();
inline constexpr uint32_t every_plane(uint8_t byte) {
    return 0x01010101u * byte;
}
}  // namespace ega_word

// The function select's AND (1), OR (2) or XOR (3) of the CPU data with the latches.
inline constexpr uint32_t combine_with_latches(uint8_t function, uint32_t data, uint32_t latches) {
    if (function == 1) return data & latches;
    if (function == 2) return data | latches;
    return data ^ latches;
}

inline void Video::ega_write(uint16_t offset, uint8_t value) {
    const uint8_t write_mode = gc.mode & 3;
    if (write_mode == 3) return;  // not a mode this adapter has
    uint32_t latches;
    std::memcpy(&latches, gc.latch.data(), 4);
    uint32_t out = latches;  // write mode 1 stores the latches as they are
    if (write_mode != 1) {
        uint32_t data;
        if (write_mode == 2) {
            data = ega_word::kSetPlanes[value & 0x0F];  // each plane all ones or all zeros by its colour bit
        } else {
            const int rotate = gc.data_rotate & 7;
            const auto rotated =
                static_cast<uint8_t>(rotate == 0 ? value : (value >> rotate) | (value << (8 - rotate)));
            const uint32_t from_set_reset = ega_word::kSetPlanes[gc.enable_set_reset & 0x0F];
            data = (ega_word::kSetPlanes[gc.set_reset & 0x0F] & from_set_reset) |
                   (ega_word::every_plane(rotated) & ~from_set_reset);
        }
        const uint8_t function = (gc.data_rotate >> 3) & 3;
        if (function != 0) data = combine_with_latches(function, data, latches);
        const uint32_t mask = ega_word::every_plane(gc.bit_mask);
        out = (data & mask) | (latches & ~mask);
    }
    ega[offset] = out;
}
