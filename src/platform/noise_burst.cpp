#include "game/game.h"
#include "math/random.h"
#include "platform/sound.h"

namespace {
constexpr int kNoiseClicks = 96;
constexpr uint32_t kNoiseClickPause = 12288;  // iterations of the counting loop between clicks
}  // namespace

void noise_burst(Game& g) {
    Pc& pc = g.pc;
    g.platform.engine_sound_on = 0;
    if (g.platform.sound_enabled != 0) {
        for (int click = 0; click < kNoiseClicks; ++click) {
            pc.host.busy_wait(pc, kNoiseClickPause);
            const uint8_t r = random_byte(g) & 3;
            // The gate stays off, so only bit 1 of r matters: it toggles the speaker data.
            pc.port_out(port::kSpeaker, (pc.port_in(port::kSpeaker) ^ r) & 0xFE);
        }
    }
    pc.port_out(port::kSpeaker, pc.port_in(port::kSpeaker) & 0xFC);
    speaker_off(g);
    g.platform.engine_sound_on = 0;
}
