// The I/O ports the game uses; any other port reads FFh and ignores writes.
#include "pc/pc.h"

void Pc::port_out_other(uint16_t port, uint8_t value) {
    switch (port) {
        case 0x42:
        case 0x43:
        case 0x61: {
            // The tick handler drives the speaker too: a program's write waits for a running handler, so a
            // handler that found the drone on cannot sound it after the program has silenced it.
            const InterruptsOff one_cpu(*this);
            const bool changed = port == 0x42   ? speaker.write_42(value)
                                 : port == 0x43 ? speaker.write_43(value)
                                                : speaker.write_61(value);
            if (changed) host.speaker_changed(*this);
            break;
        }
        case 0x201:
            game_port.trigger();
            break;
        case 0x3CE:
            video.gc_select(value);
            break;
        case 0x3CF:
            video.gc_write(value);
            break;
        default:
            break;
    }
}

uint8_t Pc::port_in(uint16_t port) {
    switch (port) {
        case 0x61:
            return speaker.read_61();
        case 0x201:
            return game_port.read();
        case 0x3CE:
            return video.gc.index;
        case 0x3CF:
            return video.gc_read();
        default:
            return 0xFF;
    }
}
