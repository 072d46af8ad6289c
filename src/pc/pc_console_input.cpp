// DOS console input: 06h without waiting, 0Ch flushing the type-ahead first.
#include "pc/pc.h"

bool Pc::next_key(KeyStroke& key) {
    if (keyboard.pop(key)) return true;
    stop_if_closing();
    host.keyboard_empty(*this);
    return keyboard.pop(key);
}

bool Pc::dos_direct_console_input(uint8_t& code) {
    if (pending_scan_code_ != 0) {
        code = pending_scan_code_;
        pending_scan_code_ = 0;
        return true;
    }
    KeyStroke key;
    if (!next_key(key)) {
        code = 0;
        return false;
    }
    if (key.character == 0) pending_scan_code_ = key.scan_code;
    code = key.character;
    return true;
}

uint8_t Pc::dos_direct_console_input() {
    uint8_t code = 0;
    dos_direct_console_input(code);
    return code;
}

void Pc::dos_flush_and_direct_input() {
    keyboard.clear();
    pending_scan_code_ = 0;
}

void Pc::dos_buffered_input(uint8_t* block) {
    const uint8_t max = block[0];
    if (max == 0) return;
    uint8_t count = 0;
    for (;;) {
        KeyStroke key;
        if (!next_key(key)) continue;
        const uint8_t c = key.character;
        if (c == 0x0D) {
            block[2 + count] = 0x0D;
            block[1] = count;
            bios_teletype(0x0D);
            return;
        }
        if (c == 0x08 || c == 0x1B) {
            // Backspace rubs out the last character; Esc rubs out the whole line, and typing starts again
            // after the prompt.
            do {
                if (count == 0) break;
                --count;
                bios_teletype(0x08);
                bios_teletype(' ');
                bios_teletype(0x08);
            } while (c == 0x1B);
        } else if (c >= 0x20 && c != 0x7F) {
            if (count + 1 < max) {
                block[2 + count] = c;
                ++count;
                bios_teletype(c);
            } else {
                bios_teletype(0x07);  // the line is full: the key is refused with a beep
            }
        }
        // Extended keys and other control codes have no meaning here.
    }
}
