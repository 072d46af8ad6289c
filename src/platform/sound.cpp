/*
 * Drives the speaker from the timer tick. The hook carries the Game's address, through which
 * tick_entry reaches tick_handler, so the Game must outlive the hook. A set sound_restart starts
 * the tone; cutting it sets the flag again, which makes the gun rattle.
 */
#include "platform/sound.h"

#include "game/game.h"

namespace {
constexpr uint8_t kSquareWaveOnChannel2 = 0xB6;  // channel 2, low then high byte, mode 3, binary

void tick_entry(void* context) {
    tick_handler(*static_cast<Game*>(context));
}

void start_tone(Game& g) {
    Pc& pc = g.pc;
    pc.port_out(port::kSpeaker, pc.port_in(port::kSpeaker) | 0x03);
    pc.port_out(port::kTimerControl, kSquareWaveOnChannel2);
    g.platform.sound_restart = 0;
    pc.port_out(port::kTimerChannel2, 0);  // divisor 65,536: about 18.2 Hz
    pc.port_out(port::kTimerChannel2, 0);
    // Kept to 16 bits like the tick it is compared with, so 65,535 + 1 matches as 0.
    g.platform.tone_end_tick = static_cast<uint16_t>(pc.bios_tick_count() + 1);
}
}  // namespace

void install_tick_hook(Game& g) {
    TickVector hook;
    hook.segment = 0;
    hook.offset = 0;
    hook.handler = &tick_entry;
    hook.context = &g;
    g.pc.dos_set_vector(kTimerTickVector, hook);
}

void tick_handler(Game& g) {
    PlatformState& p = g.platform;
    if (p.sound_enabled == 0 || p.engine_sound_on != 1) return;
    if (p.sound_restart != 0) start_tone(g);
    const uint16_t now = static_cast<uint16_t>(g.pc.bios_tick_count());
    // While firing, a tone begun at tick 100 is cut at 101 and begun again at 102.
    if (now == p.tone_end_tick && p.fire_pressed != 0) {
        speaker_off(g);
        p.sound_restart = 1;
    }
}

void speaker_off(Game& g) {
    g.pc.port_out(port::kSpeaker, g.pc.port_in(port::kSpeaker) & 0xFC);
}
