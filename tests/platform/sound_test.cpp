/*
 * Steps the timer of a simulated PC and reads the speaker bits after each tick to see how the tick
 * handler starts, chops or ignores the drone. The handler acts on flags in g.platform, which the
 * tests and the sound key set between ticks. The noise burst needs no ticks: it clicks the speaker
 * in busy loops, using up the game's random bytes.
 */
#include "platform/sound.h"

#include <vector>

#include "math/random.h"
#include "platform/keyboard.h"
#include "platform_fixture.h"

namespace {

class Sound : public PlatformTest {
  protected:
    // The handler runs from the timer tick, so the hook must be in place before ticks is called.
    void SetUp() override { install_tick_hook(g); }
    // The speaker's gate and data bits after each of n ticks.
    std::vector<int> ticks(int n) {
        std::vector<int> bits;
        for (int i = 0; i < n; ++i) {
            pc.timer_tick();
            bits.push_back(speaker_bits());
        }
        return bits;
    }
};

TEST_F(Sound, DroneStartsAtTheNextTickAsAnEighteenHertzSquareWaveAndRunsOn) {
    pc.port_out(0x43,
                0xB0);  // channel 2 left in another mode with another divisor
    // Low byte first, then high, makes the divisor 0x1234, which the drone has to replace.
    pc.port_out(0x42, 0x34);
    pc.port_out(0x42, 0x12);
    g.platform.fire_pressed = 0;

    EXPECT_EQ(ticks(1), std::vector<int>{3});
    EXPECT_EQ(g.platform.sound_restart, 0);
    // The field is 16 bits wide, so the expected sum is cut to the same width.
    EXPECT_EQ(g.platform.tone_end_tick, static_cast<uint16_t>(pc.bios_tick_count() + 1));
    EXPECT_EQ(pc.speaker.state().pit_mode, 3);
    // The timer's 1,193,182 Hz divided by 65536 is about 18.2 Hz.
    EXPECT_EQ(pc.speaker.state().divisor, 65536u);
    // The end tick passes in this stretch, but without firing nothing cuts the tone.
    EXPECT_EQ(ticks(4), (std::vector<int>{3, 3, 3, 3}));
}

TEST_F(Sound, FiringChopsTheToneOneTickAfterEachStart) {
    g.platform.fire_pressed = 1;
    EXPECT_EQ(ticks(6), (std::vector<int>{3, 0, 3, 0, 3, 0}));
    g.platform.fire_pressed = 0;  // the guns stop: the next start runs on
    EXPECT_EQ(ticks(3), (std::vector<int>{3, 3, 3}));
}

TEST_F(Sound, HandlerLeavesTheSpeakerAloneWithSoundOffOrTheDroneNotExactlyOn) {
    struct Case {
        uint8_t sound_enabled, engine_sound_on;
    };
    for (const Case c : {Case{0x00, 1}, Case{0xFF, 0}, Case{0xFF, 2}}) {
        g.platform.sound_enabled = c.sound_enabled;
        g.platform.engine_sound_on = c.engine_sound_on;
        // Restart and fire both ask for sound, and the restart request must still be waiting
        // afterwards.
        g.platform.sound_restart = 1;
        g.platform.fire_pressed = 1;
        const int changes = host.speaker_changes;
        EXPECT_EQ(ticks(3), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(host.speaker_changes, changes);
        EXPECT_EQ(g.platform.sound_restart, 1);
    }
}

TEST_F(Sound, NoiseBurstClicksOnRandomBytesAndLeavesTheDroneOff) {
    g.math.random_index = 200;
    pc.port_out(0x61, 0x03);  // the drone was sounding
    // Taken after the port write above, which may itself count as a change.
    const int changes_before = host.speaker_changes;

    noise_burst(g);

    // The index is one byte and wraps: 200 + 96 = 296 becomes 40.
    EXPECT_EQ(g.math.random_index, static_cast<uint8_t>(200 + 96));
    EXPECT_EQ(host.busy_iterations, 96u * 12288u);
    EXPECT_EQ(speaker_bits(), 0);
    EXPECT_EQ(g.platform.engine_sound_on, 0);

    // The same bytes again: every byte with bit 1 set flips the speaker data with
    // the gate off.
    g.math.random_index = 200;
    uint8_t port61 = 0x03;
    int changes = 0;
    for (int i = 0; i < 96; ++i) {
        // With port61 at 3 and random bits 2, 3 ^ 2 = 1, and masking off the gate leaves 0. The
        // first step changes the port whatever the byte, because the gate goes off.
        const uint8_t next = (port61 ^ (random_byte(g) & 3)) & 0xFE;
        changes += next != port61;
        port61 = next;
    }
    changes += (port61 & 3) != 0;  // the final switch-off
    EXPECT_EQ(host.speaker_changes - changes_before, changes);
}

TEST_F(Sound, NoiseBurstWithSoundOffIsSilentAndInstant) {
    g.math.random_index = 17;
    g.platform.sound_enabled = 0;
    noise_burst(g);
    EXPECT_EQ(g.math.random_index, 17);
    EXPECT_EQ(host.busy_iterations, 0u);
    EXPECT_EQ(host.speaker_changes, 0);
    EXPECT_EQ(g.platform.engine_sound_on, 0);
}

TEST_F(Sound, SoundKeyTwiceInAMenuStartsTheDroneThere) {
    g.platform.engine_sound_on = 0;  // a mission has ended
    g.platform.sound_restart = 0;
    EXPECT_EQ(ticks(1), std::vector<int>{0});
    pc.keyboard.push({'s', 0x1F});
    // The first press switches sound off; this one switches it on and sets engine_sound_on again.
    pc.keyboard.push({'s', 0x1F});
    read_command_key(g);
    read_command_key(g);
    EXPECT_EQ(ticks(2), (std::vector<int>{3, 3}));
}

}  // namespace
