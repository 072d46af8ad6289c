/*
 * Starts from a hooked tick, a graphics mode and a sounding speaker, then checks that exit_to_dos
 * undoes all three before it leaves by throwing ProgramExit, and that a later tick changes
 * nothing.
 */
#include "shell/exit_to_dos.h"

#include "platform/sound.h"
#include "platform_fixture.h"

namespace {

TEST_F(PlatformTest, ExitToDosSilencesUnhooksSetsTextModeAndEnds) {
    install_tick_hook(g);
    pc.bios_set_mode(0x0D);
    pc.port_out(0x61, 0x03);

    EXPECT_THROW(exit_to_dos(g), ProgramExit);

    EXPECT_EQ(speaker_bits(), 0);
    EXPECT_EQ(pc.video.mode, 2);
    const TickVector vector = pc.tick_vector();
    EXPECT_EQ(vector.segment, 0xF000);
    EXPECT_EQ(vector.offset, 0xFF53);
    EXPECT_EQ(vector.handler, nullptr);
    g.platform.sound_restart = 1;  // the game's handler no longer runs
    pc.timer_tick();
    EXPECT_EQ(g.platform.sound_restart, 1);
    EXPECT_EQ(speaker_bits(), 0);
}

}  // namespace
