/*
 * Checks the emulated video memory: EGA planes behind the graphics controller's latches and write
 * modes, CGA's interleaved rows, and what a mode set resets. The usual path is to place plane
 * bytes directly, load the latches with ega_read, set registers through ports 3CEh and 3CFh, call
 * ega_write and compare the planes. The order counts, since a write combines the CPU byte with
 * whatever the last read latched. The run tests work on Video objects without a Pc and hold the
 * block operations to the result of single reads and writes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "pc/pc.h"
#include "support/fake_host.h"

namespace {

class VideoTest : public ::testing::Test {
  protected:
    FakeHost host;
    Pc pc{host};
    // A shorthand bound to pc's own video, so it has to be declared after pc.
    Video& video = pc.video;

    // Each test starts in EGA mode 0Dh with cleared planes and default registers; the CGA and text
    // checks switch mode themselves.
    void SetUp() override { pc.bios_set_mode(0x0D); }
    // The index port picks the register and the data port fills it. The index stays selected
    // afterwards, which the read-back test at the end relies on.
    void gc(uint8_t index, uint8_t value) {
        pc.port_out(0x3CE, index);
        pc.port_out(0x3CF, value);
    }
    // Plane n is byte n of the 32-bit word at an offset. p3 is widened first because a byte
    // promotes to int, where a shift by 24 would reach the sign bit. This bypasses the controller,
    // so the latches keep their old contents until the next ega_read.
    void set_planes(uint16_t offset, uint8_t p0, uint8_t p1, uint8_t p2, uint8_t p3) {
        video.ega[offset] = p0 | p1 << 8 | p2 << 16 | uint32_t{p3} << 24;
    }
    std::array<uint8_t, 4> planes_at(uint16_t offset) const {
        return {video.plane_byte(0, offset), video.plane_byte(1, offset), video.plane_byte(2, offset),
                video.plane_byte(3, offset)};
    }
};

// The byte fields are raw controller register values plus the CPU byte; expected lists planes 0 to
// 3.
struct WriteCase {
    const char* what;
    uint8_t mode, rotate_function, enable_set_reset, set_reset, bit_mask, cpu;
    std::array<uint8_t, 4> expected;
};

// Planes before each write (and so the latches): 0F, 33, 55, FF.
TEST_F(VideoTest, WriteModesApplyRotateSetResetFunctionAndBitMaskAgainstTheLatches) {
    // Set/reset with XOR and mask, traced: set_reset 5 gives planes 0 and 2 FFh and the others
    // 00h. Plane 2 is 55h ^ FFh = AAh; mask 0Fh takes the low half from that and the high half
    // from the latch, so 5Ah. In the last case 1Bh means XOR with a rotate of 3, which mode 2
    // skips: plane 0 is 0Fh ^ FFh = F0h, and mask 81h takes bits 7 and 0 from it and the rest from
    // 0Fh, giving 8Eh.
    const WriteCase cases[] = {
        {"mode 0 replace", 0, 0x00, 0x0, 0x0, 0xFF, 0xA5, {0xA5, 0xA5, 0xA5, 0xA5}},
        {"mode 0 rotate 4", 0, 0x04, 0x0, 0x0, 0xFF, 0x12, {0x21, 0x21, 0x21, 0x21}},
        {"mode 0 AND", 0, 0x08, 0x0, 0x0, 0xFF, 0xF0, {0x00, 0x30, 0x50, 0xF0}},
        {"mode 0 OR", 0, 0x10, 0x0, 0x0, 0xFF, 0xF0, {0xFF, 0xF3, 0xF5, 0xFF}},
        {"mode 0 XOR", 0, 0x18, 0x0, 0x0, 0xFF, 0xFF, {0xF0, 0xCC, 0xAA, 0x00}},
        {"mode 0 bit mask keeps latched bits", 0, 0x00, 0x0, 0x0, 0xF0, 0x00, {0x0F, 0x03, 0x05, 0x0F}},
        {"mode 0 set/reset on planes 0,1", 0, 0x00, 0x3, 0x1, 0xFF, 0xAA, {0xFF, 0x00, 0xAA, 0xAA}},
        {"mode 0 set/reset with XOR and mask", 0, 0x18, 0xF, 0x5, 0x0F, 0x00, {0x00, 0x33, 0x5A, 0xFF}},
        {"mode 1 stores the latches", 1, 0x18, 0xF, 0xF, 0x00, 0x00, {0x0F, 0x33, 0x55, 0xFF}},
        {"mode 2 colour from low bits", 2, 0x00, 0x0, 0x0, 0xFF, 0xF9, {0xFF, 0x00, 0x00, 0xFF}},
        {"mode 2 ignores rotate, XOR under mask", 2, 0x1B, 0x0, 0x0, 0x81, 0x03, {0x8E, 0xB2, 0x55, 0xFF}},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        set_planes(100, 0x0F, 0x33, 0x55, 0xFF);
        // Write mode 1 gets a target of its own: storing the latches back at their source would
        // change nothing and prove nothing.
        if (c.mode == 1) set_planes(200, 0, 0, 0, 0);
        // Fills the latches from the fresh planes; without it the write would combine with what
        // the previous case left there.
        video.ega_read(100);
        gc(5, c.mode);
        gc(3, c.rotate_function);
        gc(1, c.enable_set_reset);
        gc(0, c.set_reset);
        gc(8, c.bit_mask);
        const uint16_t target = c.mode == 1 ? 200 : 100;
        video.ega_write(target, c.cpu);
        EXPECT_EQ(planes_at(target), c.expected);
    }
}

TEST_F(VideoTest, ReadModeZeroReturnsTheSelectedPlaneAndLatchesAll) {
    // Each plane holds double the one before, so 11h << map is the expected byte for the selected
    // map.
    set_planes(7, 0x11, 0x22, 0x44, 0x88);
    for (uint8_t map = 0; map < 4; ++map) {
        gc(4, map);
        EXPECT_EQ(video.ega_read(7), 0x11 << map);
    }
    EXPECT_EQ(video.gc.latch, (std::array<uint8_t, 4>{0x11, 0x22, 0x44, 0x88}));
}

TEST_F(VideoTest, ReadModeOneComparesColourUnderDontCare) {
    // Pixels left to right: colours 0, 1, 2, 3, 4, 5, 14, 15.
    set_planes(9, 0b01010101, 0b00110011, 0b00001111, 0b00000011);
    // Bit 3 of the mode register turns on colour compare; the write mode in the low bits stays 0.
    gc(5, 0x08);
    struct {
        uint8_t compare, dont_care, expected;
    } cases[] = {
        {0, 0x0F, 0b10000000},  {5, 0x0F, 0b00000100},
        {15, 0x0F, 0b00000001}, {1, 0x01, 0b01010101},  // only plane 0 counts: every odd colour
        {0, 0x00, 0xFF},                                // nothing counts: every pixel matches
    };
    for (const auto& c : cases) {
        gc(2, c.compare);
        gc(7, c.dont_care);
        EXPECT_EQ(video.ega_read(9), c.expected) << int(c.compare) << "/" << int(c.dont_care);
    }
}

TEST_F(VideoTest, LatchedCopyMovesAllFourPlanes) {
    for (uint16_t i = 0; i < 40; ++i)
        set_planes(static_cast<uint16_t>(0x2000 + i), uint8_t(i), uint8_t(i + 1), 0xF0, uint8_t(~i));
    gc(5, 1);
    // The inner read runs first and fills the latches. In write mode 1 the byte it returns is
    // ignored and the latches are stored, so one byte access moves four planes.
    for (uint16_t i = 0; i < 40; ++i) video.ega_write(i, video.ega_read(static_cast<uint16_t>(0x2000 + i)));
    for (uint16_t i = 0; i < 40; ++i) EXPECT_EQ(planes_at(i), planes_at(static_cast<uint16_t>(0x2000 + i)));
}

// The string move does exactly what its reads and writes one by one do, whether the fast latch copy applies
// (write mode 1, apart) or not (overlapping ranges, another write mode).
TEST(VideoMoveRun, MatchesByteByByteReadsAndWrites) {
    struct MoveCase {
        const char* what;
        uint8_t mode, data_rotate;
        uint16_t from, to, count;
    };
    // In the overlapping case the target starts 40h bytes into the source, so a forward move reads
    // bytes it has already written and repeats the first 40h. A copy that preserved the source, as
    // memmove does, would fail here.
    const MoveCase cases[] = {
        {"page copy in write mode 1", 1, 0x00, 0x2000, 0x0000, 0x2000},
        {"overlapping, forward", 1, 0x00, 0x0100, 0x0140, 0x0100},
        {"write mode 0 with XOR", 0, 0x18, 0x0300, 0x0000, 0x0080},
        {"nothing to move", 1, 0x00, 0x2000, 0x0000, 0},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The plane array is large, so each Video lives on the heap and not on the stack.
        auto fast = std::make_unique<Video>();
        // A fixed seed makes the fill repeatable, and the varied words make a wrong address or a
        // mixed-up plane show.
        uint32_t seed = 7;
        for (auto& planes : fast->ega) planes = (seed = seed * 1103515245u + 12345u);
        fast->gc.mode = c.mode;
        fast->gc.data_rotate = c.data_rotate;
        // Copied once memory and registers are set, so both start out identical, latches included.
        auto slow = std::make_unique<Video>(*fast);
        fast->ega_move_run(c.from, c.to, c.count);
        for (uint16_t i = 0; i < c.count; ++i) {
            const uint8_t read = slow->ega_read(static_cast<uint16_t>(c.from + i));
            slow->ega_write(static_cast<uint16_t>(c.to + i), read);
        }
        EXPECT_TRUE(fast->ega == slow->ega);
        // The latches must end as the last byte read leaves them, since a later write may use
        // them. With a count of 0 they must stay untouched.
        EXPECT_EQ(fast->gc.latch, slow->gc.latch);
    }
}

// The string fill a span's middle uses does what its reads and writes one by one do, for every length a
// row can have and every colour, in the set/reset fill it takes a short cut for and in a write mode it
// does not.
TEST(VideoReadWriteRun, MatchesByteByByteReadsAndWrites) {
    // With set/reset enabled on all four planes, mode 0 ignores the CPU byte and fills with
    // set_reset. Mode 2 takes its colour from the low bits of 5Ah, so colour 10.
    for (const uint8_t mode : {uint8_t{0}, uint8_t{2}}) {
        for (uint16_t count = 0; count <= 40; ++count) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << ", " << count << " bytes");
            auto fast = std::make_unique<Video>();
            uint32_t seed = 99u + count;
            for (auto& planes : fast->ega) planes = (seed = seed * 1103515245u + 12345u);
            fast->gc.mode = mode;
            fast->gc.enable_set_reset = 0x0F;
            // Lengths 0 to 40 run through the sixteen colours at least twice, so each colour meets
            // more than one length.
            fast->gc.set_reset = static_cast<uint8_t>(count % 16);
            auto slow = std::make_unique<Video>(*fast);
            // The start moves by three bytes per length, so runs begin at varied alignments.
            const uint16_t offset = static_cast<uint16_t>(0x1F00 + count * 3);
            fast->ega_read_write_run(offset, count, 0x5A);
            for (uint16_t i = 0; i < count; ++i) {
                slow->ega_read(static_cast<uint16_t>(offset + i));
                slow->ega_write(static_cast<uint16_t>(offset + i), 0x5A);
            }
            EXPECT_TRUE(fast->ega == slow->ega);
            EXPECT_EQ(fast->gc.latch, slow->gc.latch);
        }
    }
}

TEST_F(VideoTest, VisiblePixelReadsEgaPageZeroAndCgaInterleavedRows) {
    // A row is 40 bytes, so offset 41 is row 1, byte 1. Pixel 9 is its second from the left, mask
    // 40h, and planes 0, 2 and 3 add up to 1 + 4 + 8 = 13.
    set_planes(41, 0x40, 0x00, 0x40, 0x40);  // (9, 1) is colour 13
    EXPECT_EQ(video.visible_pixel(9, 1), 13);
    EXPECT_EQ(video.visible_pixel(8, 1), 0);

    pc.bios_set_mode(4);
    // Odd rows start at 2000h, 80 bytes apart, so row 3 is the second of them. Four pixels share a
    // byte, leftmost in the top bits: 00, 01, 10, 11 read as 0 to 3.
    video.cga[0x2000 + 80 + 2] = 0b00011011;  // row 3, pixels 8..11
    EXPECT_EQ(Video::cga_offset(8, 3), 0x2000u + 80 + 2);
    EXPECT_EQ(video.visible_pixel(8, 3), 0);
    EXPECT_EQ(video.visible_pixel(9, 3), 1);
    EXPECT_EQ(video.visible_pixel(10, 3), 2);
    EXPECT_EQ(video.visible_pixel(11, 3), 3);
    // Row 2 lies in the even half at the same distance from its start; a 0 shows that the halves
    // are not mixed up.
    EXPECT_EQ(video.visible_pixel(11, 2), 0);
}

TEST_F(VideoTest, SettingAModeClearsItsMemoryAndResetsTheController) {
    // Dirties memory and registers first, so that the values checked after the mode set must come
    // from it.
    set_planes(5, 1, 2, 3, 4);
    gc(5, 2);
    gc(8, 0x0F);
    gc(7, 0);
    pc.bios_set_mode(0x0D);
    EXPECT_EQ(planes_at(5), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(video.gc.mode, 0);
    EXPECT_EQ(video.gc.bit_mask, 0xFF);
    EXPECT_EQ(video.gc.colour_dont_care, 0x0F);
    EXPECT_EQ(pc.console.teletype_colour, 15);

    pc.bios_set_mode(4);
    video.cga[123] = 0xFF;
    pc.bios_set_background(5);
    pc.bios_set_cga_palette(0);
    // Setting the mode that is already active still resets it: memory is cleared, the palette goes
    // back to 1 and the background to 0.
    pc.bios_set_mode(4);
    EXPECT_EQ(video.cga[123], 0);
    EXPECT_EQ(video.cga_palette, 1);
    EXPECT_EQ(video.cga_background, 0);
    EXPECT_EQ(pc.console.teletype_colour, 3);

    pc.console.at(3, 4).code = 'X';
    pc.bios_set_mode(3);
    EXPECT_EQ(pc.console.at(3, 4).code, ' ');
    EXPECT_EQ(pc.console.at(3, 4).attribute, 0x07);
}

TEST_F(VideoTest, ControllerRegistersReadBackAndUnknownPortsReadFF) {
    // Leaves index 8 selected, so the plain reads of 3CFh below return this register, also after
    // the ignored write to 3C5h.
    gc(8, 0x3C);
    EXPECT_EQ(pc.port_in(0x3CF), 0x3C);
    EXPECT_EQ(pc.port_in(0x3C4), 0xFF);
    pc.port_out(0x3C5, 0x00);  // ignored
    EXPECT_EQ(pc.port_in(0x3CF), 0x3C);
}

}  // namespace
