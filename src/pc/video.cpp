#include "pc/video.h"

#include <cstring>

namespace {

// Fewer than 8 bytes in plain stores, overlapping at the ends rather than finished byte by byte. (Plain
// stores: the byte reads that follow a row's fill do not wait on them, as they can on the library's masked
// vector stores.)
void fill_short(uint8_t* to, uint8_t value, size_t count) {
    const uint32_t word = 0x01010101u * value;
    if (count >= 4) {
        std::memcpy(to, &word, 4);
        std::memcpy(to + count - 4, &word, 4);
    } else if (count >= 2) {
        std::memcpy(to, &word, 2);
        std::memcpy(to + count - 2, &word, 2);
    } else if (count == 1) {
        to[0] = value;
    }
}

}  // namespace

uint8_t Video::compare_latches() const {
    // Read mode 1: a bit is 1 where every plane that counts matches the compare colour.
    uint8_t differs = 0;
    for (int p = 0; p < 4; ++p) {
        if ((gc.colour_dont_care >> p & 1) == 0) continue;
        const uint8_t wanted = (gc.colour_compare >> p & 1) ? 0xFF : 0x00;
        differs |= static_cast<uint8_t>(gc.latch[p] ^ wanted);
    }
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
        const int bit = 7 - x % 8;
        uint8_t colour = 0;
        for (int p = 0; p < 4; ++p)
            colour |= static_cast<uint8_t>((planes[p][offset & 0xFFFF] >> bit & 1) << p);
        return colour;
    }
    if (mode == 4 || mode == 5) {
        const uint8_t byte = cga[cga_offset(x, y)];
        return static_cast<uint8_t>(byte >> ((3 - x % 4) * 2) & 3);
    }
    return 0;
}

void Video::ega_read_write_run(uint16_t offset, uint16_t count, uint8_t value) {
    if (count == 0) return;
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
    // The last read loads the latches before its write; it is done first, before any plane is written (a
    // read of one plane just after writes to another, 64 KB away, can wait for those writes).
    ega_read(static_cast<uint16_t>(offset + count - 1));
    const uint8_t colour = gc.set_reset;
    uint8_t* const p0 = planes[0].data() + offset;
    uint8_t* const p1 = planes[1].data() + offset;
    uint8_t* const p2 = planes[2].data() + offset;
    uint8_t* const p3 = planes[3].data() + offset;
    const uint64_t w0 = (colour & 1) ? ~uint64_t{0} : 0, w1 = (colour & 2) ? ~uint64_t{0} : 0,
                   w2 = (colour & 4) ? ~uint64_t{0} : 0, w3 = (colour & 8) ? ~uint64_t{0} : 0;
    if (count < 8) {
        fill_short(p0, static_cast<uint8_t>(w0), count);
        fill_short(p1, static_cast<uint8_t>(w1), count);
        fill_short(p2, static_cast<uint8_t>(w2), count);
        fill_short(p3, static_cast<uint8_t>(w3), count);
        return;
    }
    const size_t tail = count - 8u;
    for (size_t i = 0; i < tail; i += 8) {
        std::memcpy(p0 + i, &w0, 8);
        std::memcpy(p1 + i, &w1, 8);
        std::memcpy(p2 + i, &w2, 8);
        std::memcpy(p3 + i, &w3, 8);
    }
    std::memcpy(p0 + tail, &w0, 8);
    std::memcpy(p1 + tail, &w1, 8);
    std::memcpy(p2 + tail, &w2, 8);
    std::memcpy(p3 + tail, &w3, 8);
}

void Video::ega_move_run(uint16_t from, uint16_t to, uint16_t count) {
    if (count == 0) return;
    const uint32_t lowest = from < to ? from : to;
    const uint32_t gap = from < to ? uint32_t{to} - from : uint32_t{from} - to;
    const bool latch_copy = (gc.mode & 3) == 1 && gap >= count && lowest + gap + count <= kPlaneBytes;
    if (!latch_copy) {
        for (uint16_t i = 0; i < count; ++i) {
            const uint8_t read = ega_read(static_cast<uint16_t>(from + i));
            ega_write(static_cast<uint16_t>(to + i), read);
        }
        return;
    }
    for (int p = 0; p < 4; ++p) {
        std::memcpy(planes[p].data() + to, planes[p].data() + from, count);
        gc.latch[p] = planes[p][from + count - 1u];
    }
}
