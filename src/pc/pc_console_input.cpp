// DOS console input: 06h without waiting, 0Ch flushing the type-ahead first.
#include "pc/pc.h"

bool Pc::next_key(KeyStroke& key) {
    if (keyboard.pop(key)) return true;
    stop_if_closing();
    host.keyboard_empty(*this);
    return keyboard.pop(key);
}

uint8_t Pc::dos_direct_console_input() {
    if (pending_scan_code_ != 0) {
        const uint8_t scan_code = pending_scan_code_;
        pending_scan_code_ = 0;
        return scan_code;
    }
    KeyStroke key;
    if (!next_key(key)) return 0;
    if (key.character == 0) pending_scan_code_ = key.scan_code;
    return key.character;
}

void Pc::dos_flush_and_direct_input() {
    keyboard.clear();
    pending_scan_code_ = 0;
    dos_direct_console_input();
}
