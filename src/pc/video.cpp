/*
 * Answers the graphics controller's read port, turns video memory into colour numbers for the
 * fronts, and carries out string-instruction runs at A000h. The two run methods take a bulk path
 * only when its result equals the byte-by-byte loop through ega_read and ega_write, and fall back
 * to that loop otherwise. Both paths must leave the latches holding the last byte read, since
 * later writes may merge with them.
 */
#include "pc/video.h"

#include <algorithm>

uint8_t Video::compare_latches() const {
    // Read mode 1: a bit is 1 where every plane that counts matches the compare colour.
    uint8_t differs = 0;
    for (int p = 0; p < 4; ++p) {
        if ((gc.colour_dont_care >> p & 1) == 0) continue;
        const uint8_t wanted = (gc.colour_compare >> p & 1) ? 0xFF : 0x00;
        // XOR leaves a 1 where a pixel's bit is not the wanted one: wanted FFh against a latch of
        // F0h marks the low four pixels, 0Fh.
        differs |= static_cast<uint8_t>(gc.latch[p] ^ wanted);
    }
    // With colour_dont_care 0 no plane is compared, so the answer is FFh.
    return static_cast<uint8_t>(~differs);
}

uint8_t Video::gc_read() const {
    switch (gc.index) {
        case 0:
            return gc.set_reset;
        case 1:
            return gc.enable_set_reset;
        case 2:
            return gc.colour_compare;
        case 3:
            return gc.data_rotate;
        case 4:
            return gc.read_map_select;
        case 5:
            return gc.mode;
        case 6:
            return gc.miscellaneous;
        case 7:
            return gc.colour_dont_care;
        case 8:
            return gc.bit_mask;
        default:
            return 0xFF;
    }
}

void Video::reset_graphics_controller() {
    const auto latch = gc.latch;
    gc = GraphicsController{};
    gc.latch = latch;
}

bool Video::is_graphics() const {
    return mode == 4 || mode == 5 || mode == 6 || mode == 0x0D;
}
bool Video::is_ega() const {
    return mode == 0x0D;
}

uint8_t Video::visible_pixel(int x, int y) const {
    if (x < 0 || x >= 320 || y < 0 || y >= 200) return 0;
    if (mode == 0x0D) {
        const uint32_t offset =
            static_cast<uint32_t>(page) * kEgaPageBytes + static_cast<uint32_t>(y * 40 + x / 8);
        // The leftmost pixel is the top bit: x = 10, y = 1 on page 0 is offset 41, bit 5.
        const int bit = 7 - x % 8;
        uint8_t colour = 0;
        for (int p = 0; p < 4; ++p) colour |= static_cast<uint8_t>((plane_byte(p, offset) >> bit & 1) << p);
        return colour;
    }
    if (mode == 4 || mode == 5) {
        const uint8_t byte = cga[cga_offset(x, y)];
        // Four pixels to a byte, leftmost in the top two bits: x = 5 shifts by 4.
        return static_cast<uint8_t>(byte >> ((3 - x % 4) * 2) & 3);
    }
    return 0;
}

void Video::ega_read_write_run(uint16_t offset, uint16_t count, uint8_t value) {
    if (count == 0) return;
    // Under these settings neither the CPU byte nor the latches reach the planes, so each word
    // becomes the set/reset colour. The last condition keeps the fill from passing the end of the
    // planes, where the loop's 16-bit offset wraps to 0.
    const bool plain_fill = (gc.mode & 3) == 0 && gc.enable_set_reset == 0x0F &&
                            (gc.data_rotate & 0x18) == 0 && gc.bit_mask == 0xFF &&
                            uint32_t{offset} + count <= kPlaneBytes;
    if (!plain_fill) {
        for (uint16_t i = 0; i < count; ++i) {
            ega_read(static_cast<uint16_t>(offset + i));
            ega_write(static_cast<uint16_t>(offset + i), value);
        }
        return;
    }
    // This must come before the fill: in the loop each read precedes its write, so the latches end
    // with the old contents.
    ega_read(static_cast<uint16_t>(offset + count - 1));
    std::fill_n(ega.begin() + offset, count, ega_word::kSetPlanes[gc.set_reset & 0x0F]);
}

void Video::ega_move_run(uint16_t from, uint16_t to, uint16_t count) {
    if (count == 0) return;
    const uint32_t lowest = from < to ? from : to;
    const uint32_t gap = from < to ? uint32_t{to} - from : uint32_t{from} - to;
    // A gap of at least count means the ranges do not overlap, so copying in bulk cannot miss
    // bytes the loop would read back after writing them.
    const bool latch_copy = (gc.mode & 3) == 1 && gap >= count && lowest + gap + count <= kPlaneBytes;
    if (!latch_copy) {
        for (uint16_t i = 0; i < count; ++i) {
            const uint8_t read = ega_read(static_cast<uint16_t>(from + i));
            ega_write(static_cast<uint16_t>(to + i), read);
        }
        return;
    }
    std::copy_n(ega.begin() + from, count, ega.begin() + to);
    ega_read(static_cast<uint16_t>(from + count - 1));
}
