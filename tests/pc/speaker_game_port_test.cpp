/*
 * Exercises the emulated speaker and game port through port_in and port_out, as a program would.
 * Port 61h and timer channel 2 feed one speaker state, and host.speaker_changes counts how often
 * the front was told, so the expected counts build up through a test. The game port works by
 * reads, not time: a write to 201h starts the axis counts and each read after it uses one up.
 */
#include <gtest/gtest.h>

#include "pc/pc.h"
#include "support/fake_host.h"

namespace {

struct DevicesTest : ::testing::Test {
    FakeHost host;
    Pc pc{host};
};

TEST_F(DevicesTest, Port61ReadsBackGateAndDataAndEachChangeTellsTheFront) {
    EXPECT_EQ(pc.port_in(0x61), 0);
    pc.port_out(0x61, pc.port_in(0x61) | 0x03);
    EXPECT_EQ(pc.port_in(0x61), 0x03);
    EXPECT_EQ(host.speaker_changes, 1);
    // 03h ^ 02h is 01h, and the mask FEh clears the gate as well, so 00h is written. Both bits
    // fall in one write, which counts as one change.
    pc.port_out(0x61, static_cast<uint8_t>((pc.port_in(0x61) ^ 0x02) & 0xFE));  // toggles the data bit
    EXPECT_EQ(pc.port_in(0x61), 0x00);
    EXPECT_EQ(host.speaker_changes, 2);
    pc.port_out(0x61, 0xFC);  // no change of gate or data
    EXPECT_EQ(host.speaker_changes, 2);
    pc.port_out(0x61, 0x02);
    EXPECT_EQ(pc.speaker.state().port61, 0x02);
    EXPECT_EQ(host.speaker_changes, 3);
}

TEST_F(DevicesTest, ChannelTwoTakesLowThenHighByteAndZeroMeans65536) {
    // B6h selects channel 2, low byte then high byte, mode 3. The control word is reported to the
    // front by itself, before a divisor arrives.
    pc.port_out(0x43, 0xB6);
    EXPECT_EQ(host.speaker_changes, 1);
    pc.port_out(0x42, 0x34);
    EXPECT_EQ(host.speaker_changes, 1);  // half a divisor changes nothing yet
    pc.port_out(0x42, 0x12);
    EXPECT_EQ(pc.speaker.state().divisor, 0x1234u);
    EXPECT_EQ(pc.speaker.state().pit_mode, 3);
    EXPECT_EQ(host.speaker_changes, 2);

    // This word is the third change and the full byte pair below the fourth; the word for channel
    // 0 adds none.
    pc.port_out(0x43, 0xB6);  // a control word starts the byte pair again
    pc.port_out(0x42, 0);
    pc.port_out(0x42, 0);
    EXPECT_EQ(pc.speaker.state().divisor, 65536u);

    pc.port_out(0x43, 0x36);  // channel 0 is not the speaker's
    EXPECT_EQ(pc.speaker.state().divisor, 65536u);
    EXPECT_EQ(host.speaker_changes, 4);
}

TEST_F(DevicesTest, ChannelTwoModesSixAndSevenAreTwoAndThree) {
    struct Case {
        uint8_t control_word, mode;
    };
    // The mode sits in bits 1 to 3 of the control word, with the top bit ignored for 6 and 7: BCh
    // holds 6 and acts as 2, BEh holds 7 and acts as 3.
    for (const Case c : {Case{0xB0, 0}, Case{0xB2, 1}, Case{0xB4, 2}, Case{0xB6, 3}, Case{0xB8, 4},
                         Case{0xBA, 5}, Case{0xBC, 2}, Case{0xBE, 3}}) {
        pc.port_out(0x43, c.control_word);
        EXPECT_EQ(pc.speaker.state().pit_mode, c.mode) << int(c.control_word);
    }
}

TEST_F(DevicesTest, GamePortAxesReadOneForTheirCountAfterATrigger) {
    pc.game_port.set_axis(0, 3);
    pc.game_port.set_axis(1, 1);         // axis 2 and 3: nothing connected
    EXPECT_EQ(pc.port_in(0x201), 0xF0);  // idle before any trigger, no button pressed
    pc.port_out(0x201, 0);
    // Axis 1 has a count of 1, so bit 1 drops from the second read; axis 0 has 3, so bit 0 drops
    // from the fourth. Bits 2 and 3 stay at 1.
    const uint8_t expected[] = {0x0F, 0x0D, 0x0D, 0x0C, 0x0C, 0x0C};
    for (uint8_t bits : expected) EXPECT_EQ(pc.port_in(0x201) & 0x0F, bits);

    // Counting as the joystick reader does (the read that finds the bit 0 counts too).
    pc.game_port.set_axis(0, 500);
    // The value written does not matter: 0 started the counts above and FFh does here.
    pc.port_out(0x201, 0xFF);
    int reads = 0;
    // Incrementing before the read makes 500 reads of 1 plus the read of 0 come to 501. The limit
    // ends the loop if the bit never drops.
    while (++reads < 65536 && (pc.port_in(0x201) & 1)) {
    }
    EXPECT_EQ(reads, 501);
}

TEST_F(DevicesTest, GamePortButtonsReadZeroWhilePressed) {
    // Buttons 0 to 3 are bits 4 to 7, and a pressed one pulls its bit down: button 0 gives E0h,
    // button 3 alone 70h.
    pc.game_port.set_button(0, true);
    EXPECT_EQ(pc.port_in(0x201) & 0xF0, 0xE0);
    pc.game_port.set_button(3, true);
    pc.game_port.set_button(0, false);
    EXPECT_EQ(pc.port_in(0x201) & 0xF0, 0x70);
}

TEST_F(DevicesTest, UnlistedPortsReadFFAndIgnoreWrites) {
    for (uint16_t port : {0x20, 0x40, 0x60, 0x3D9, 0x3C5}) {
        pc.port_out(port, 0);
        EXPECT_EQ(pc.port_in(port), 0xFF) << port;
    }
    EXPECT_EQ(host.speaker_changes, 0);
}

}  // namespace
