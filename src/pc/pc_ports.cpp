// The I/O ports the game uses; any other port reads FFh and ignores writes.
#include "pc/pc.h"

void Pc::port_out_other(uint16_t port, uint8_t value) {
    switch (port) {
        case 0x42:
            if (speaker.write_42(value)) host.speaker_changed(*this);
            break;
        case 0x43:
            if (speaker.write_43(value)) host.speaker_changed(*this);
            break;
        case 0x61:
            if (speaker.write_61(value)) host.speaker_changed(*this);
            break;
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
