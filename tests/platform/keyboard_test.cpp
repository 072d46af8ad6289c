/*
 * Feeds keystrokes to the game's key readers, then checks what they return and which platform
 * fields they change. Keys come by two routes: type_ahead puts them straight into the PC's
 * keyboard buffer, while keys queued at the host survive when a reader discards what was typed
 * ahead, as pausing and wait_key_or_button do. Several tests plant stale values in the fields
 * first, so a field that is never written shows up as a failure.
 */
#include "platform/keyboard.h"

#include "platform/joystick.h"
#include "platform_fixture.h"

namespace {

// Keys already in the type-ahead buffer, as if typed before the program looked.
void type_ahead(Pc& pc, std::initializer_list<uint8_t> characters) {
    for (uint8_t c : characters) pc.keyboard.push({c, 0});
}

TEST_F(PlatformTest, PollKeyGivesAnExtendedKeyAsZeroThenItsScanCode) {
    // A leftover scan code, so the zero below proves that poll_key itself clears the field.
    g.platform.nav_scan = 0x48;
    host.type_extended(scan::kLeft);
    EXPECT_EQ(poll_key(g), 0);
    EXPECT_EQ(g.platform.nav_scan, 0);
    EXPECT_EQ(poll_key(g), scan::kLeft);
}

struct ExtendedCase {
    uint8_t scan_code, nav_scan, fkey_scan;
};

class ExtendedKeys : public PlatformTest, public ::testing::WithParamInterface<ExtendedCase> {};

// read_command_key reads both halves of the key and files the scan code in one field while zeroing
// the other. F1 leaves nav_scan at 0, and 0x3A, just below F1, leaves both at 0.
TEST_P(ExtendedKeys, GoToNavScanOrFkeyScan) {
    const ExtendedCase c = GetParam();
    g.platform.nav_scan = 0x11;
    g.platform.fkey_scan = 0x22;
    host.type_extended(c.scan_code);
    // Had the scan code half been left unread, the last poll would return that instead of q.
    host.type('q', 0x10);
    EXPECT_EQ(read_command_key(g), 0);
    EXPECT_EQ(g.platform.nav_scan, c.nav_scan);
    EXPECT_EQ(g.platform.fkey_scan, c.fkey_scan);
    EXPECT_EQ(poll_key(g), 'q');  // both halves were taken
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtendedKeys,
                         ::testing::Values(ExtendedCase{scan::kUp, scan::kUp, 0},
                                           ExtendedCase{scan::kPgDn, scan::kPgDn, 0},
                                           ExtendedCase{scan::kDel, scan::kDel, 0},
                                           ExtendedCase{0x45, 0x45, 0},  // anything above F10 steers
                                           ExtendedCase{scan::kF1, 0, scan::kF1},
                                           ExtendedCase{scan::kF10, 0, scan::kF10},
                                           ExtendedCase{0x3A, 0, 0}));

TEST_F(PlatformTest, NoKeyReadsNothingAndTakesNothing) {
    host.close_when_out_of_keys = false;
    // Both fields start nonzero because a read that finds no key must still clear them, or the
    // previous key would linger.
    g.platform.nav_scan = 0x48;
    g.platform.fkey_scan = 0x3C;
    EXPECT_EQ(read_command_key(g), 0);
    EXPECT_EQ(g.platform.nav_scan, 0);
    EXPECT_EQ(g.platform.fkey_scan, 0);
    host.type('q', 0x10);
    EXPECT_EQ(poll_key(g), 'q');
}

TEST_F(PlatformTest, EscIsReturnedAndFireKeysSetFirePressed) {
    type_ahead(pc, {0x1B, ' ', '\r', 'y'});
    EXPECT_EQ(read_command_key(g), kEscKey);
    EXPECT_EQ(g.platform.fire_pressed, 0);
    for (int i = 0; i < 2; ++i) {
        // Space and Enter take one pass each, and the reset makes the second key set the flag
        // again.
        g.platform.fire_pressed = 0;
        EXPECT_NE(read_command_key(g), kEscKey);
        EXPECT_EQ(g.platform.fire_pressed, 1);
    }
    g.platform.fire_pressed = 0;
    EXPECT_EQ(read_command_key(g), 0);  // a key without a meaning
    EXPECT_EQ(g.platform.fire_pressed, 0);
}

TEST_F(PlatformTest, ThresholdKeysStayWithin8And128) {
    const auto press = [&](uint8_t key) {
        type_ahead(pc, {key});
        return read_command_key(g);
    };
    // A press moves the threshold by 8, so ten reach the floor from any start up to 88.
    for (int i = 0; i < 10; ++i) press('[');
    EXPECT_EQ(g.platform.joystick_threshold, 8);
    press('}');  // folds to ]
    EXPECT_EQ(g.platform.joystick_threshold, 16);
    // From 16, fourteen presses reach 128 and the other six must leave it there.
    for (int i = 0; i < 20; ++i) press(']');
    EXPECT_EQ(g.platform.joystick_threshold, 128);
    EXPECT_NE(press('{'), kEscKey);
    EXPECT_EQ(g.platform.joystick_threshold, 120);
}

TEST_F(PlatformTest, SoundKeySwitchesTheDroneOffAndOn) {
    PlatformState& p = g.platform;
    // The speaker bits are on beforehand, so the zero below shows the key silencing them at once,
    // without a timer tick.
    pc.port_out(0x61, 0x03);
    p.sound_restart = 0;
    type_ahead(pc, {'s', 'S'});

    EXPECT_EQ(read_command_key(g), 0);
    EXPECT_EQ(p.sound_enabled, 0x00);
    EXPECT_EQ(p.engine_sound_on, 0);
    EXPECT_EQ(p.sound_restart, 1);
    EXPECT_EQ(speaker_bits(), 0);

    // Switching off raised this flag too; clearing it shows that switching on raises it again.
    p.sound_restart = 0;
    EXPECT_NE(read_command_key(g), kEscKey);
    EXPECT_EQ(p.sound_enabled, 0xFF);
    EXPECT_EQ(p.engine_sound_on, 1);
    EXPECT_EQ(p.sound_restart, 1);
}

struct PauseCase {
    KeyStroke ends_pause;
    uint8_t returned;
};

class Pause : public PlatformTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(Pause, DropsWaitingKeysAndReturnsTheKeyThatEndsIt) {
    const PauseCase c = GetParam();
    type_ahead(pc, {'p', 'x', 'y'});  // x and y were typed before the pause began
    // Queued at the host, so the flush that drops x and y does not take this key as well.
    host.pending_keys.push_back(c.ends_pause);
    EXPECT_EQ(read_command_key(g), c.returned);
    EXPECT_EQ(g.platform.fire_pressed, 0);
    EXPECT_EQ(host.pause_changes, (std::vector<bool>{true, false}));  // the front may say "paused"
}

INSTANTIATE_TEST_SUITE_P(Cases, Pause,
                         ::testing::Values(PauseCase{{'q', 0x10}, 'q'},  // as typed, not folded
                                           PauseCase{{0x1B, scan::kEsc}, kEscKey},
                                           PauseCase{{' ', scan::kSpace}, ' '},  // not a shot
                                           PauseCase{{0, scan::kLeft}, 0}));

TEST_F(PlatformTest, PauseEndedByAnExtendedKeyLeavesItsScanCodeWaiting) {
    type_ahead(pc, {'P'});
    host.type_extended(scan::kDown);
    // Outside a pause both halves would be taken; here only the zero half is.
    EXPECT_EQ(read_command_key(g), 0);
    EXPECT_EQ(poll_key(g), scan::kDown);
}

TEST_F(PlatformTest, WaitKeyOrButtonReturnsTheNextKey) {
    // This key is dropped as typed ahead, and the zero half of the arrow key is passed over.
    type_ahead(pc, {'a'});
    host.type_extended(scan::kUp);
    EXPECT_EQ(wait_key_or_button(g),
              scan::kUp);  // the scan code comes as a character
}

TEST_F(PlatformTest, WaitKeyOrButtonReturns2ForJoystickButton1Alone) {
    g.shell.joystick_present = 1;
    pc.game_port.set_button(0, true);
    EXPECT_EQ(wait_key_or_button(g), 2);
    // Button 0 is still held, so the wait has to go on until k arrives.
    pc.game_port.set_button(1, true);  // both buttons: not a select
    host.type('k', 0x25);
    EXPECT_EQ(wait_key_or_button(g), 'k');
}

}  // namespace
