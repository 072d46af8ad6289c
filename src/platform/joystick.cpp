/*
 * Reads the stick by counting port reads until an axis bit falls, then compares the count with the
 * centres stored by calibrate_joystick, which therefore has to run first. Both axes are merged
 * into one keypad scan code in nav_scan, so the flight and menu code need not know whether a key
 * or the stick steered.
 */
#include "platform/joystick.h"

#include "game/game.h"
#include "pc/keyboard.h"
#include "platform/clock.h"

namespace {
constexpr uint16_t kGamePort = 0x201;
constexpr int kSettleReads = 10000;   // a previous measurement may still be running
constexpr uint32_t kTriggerIdle = 5;  // loop iterations between the trigger and the count
constexpr uint32_t kMaxCountReads = 65536;
constexpr int kEqualButtonReads = 51;

uint16_t read_axis(Pc& pc, uint8_t axis_bit) {
    const Pc::InterruptsOff interrupts_off(pc);  // the tick waits until the count is taken
    for (int i = 0; i < kSettleReads && (pc.port_in(kGamePort) & axis_bit) != 0; ++i) {
    }
    // Any write starts the port's timers; an axis bit then stays 1 for longer the higher the
    // stick's resistance.
    pc.port_out(kGamePort, 0);
    pc.host.busy_wait(pc, kTriggerIdle);
    uint32_t reads = 0;
    while (reads < kMaxCountReads) {
        // Counted before the test, so a bit already low gives 1, not the 0 that stands for no
        // joystick.
        ++reads;
        if ((pc.port_in(kGamePort) & axis_bit) == 0) break;
    }
    return static_cast<uint16_t>(reads);  // 65,536 reads wrap to 0: no joystick
}

// Returns a value only after 51 equal readings in a row; a differing one starts the count again at
// 1.
uint16_t read_buttons(Pc& pc, int shift) {
    uint16_t value = (pc.port_in(kGamePort) >> shift) & 3;
    int equal_reads = 1;
    while (equal_reads < kEqualButtonReads) {
        const uint16_t next = (pc.port_in(kGamePort) >> shift) & 3;
        if (next == value) {
            ++equal_reads;
        } else {
            value = next;
            equal_reads = 1;
        }
    }
    return value;
}

// How far a reading lies past the centre, as the signed 16-bit difference.
int16_t past(uint16_t reading, uint16_t centre) {
    // Swapping the arguments measures the other direction: with centre 500 and reading 440,
    // past(reading, centre) is -60 and past(centre, reading) is 60.
    return static_cast<int16_t>(reading - centre);
}
}  // namespace

uint16_t read_joystick(Game& g, uint8_t stick, uint8_t what) {
    const int first_bit = stick == 1 ? 0 : 2;
    if (what == joystick::kButtons) return read_buttons(g.pc, stick == 1 ? 4 : 6);
    // Stick 1 has its axes on bits 0 and 1, stick 2 on bits 2 and 3: stick 2's Y gives 2 + 2 - 1 =
    // 3, mask 8.
    return read_axis(g.pc, static_cast<uint8_t>(1u << (first_bit + what - 1)));
}

void calibrate_joystick(Game& g) {
    g.platform.joystick_centre_x = read_joystick(g, 1, joystick::kAxisX);
    g.platform.joystick_centre_y = read_joystick(g, 1, joystick::kAxisY);
}

void joystick_direction(Game& g, uint8_t stick) {
    PlatformState& p = g.platform;
    const int16_t threshold = static_cast<int16_t>(p.joystick_threshold);
    const uint16_t x = read_joystick(g, stick, joystick::kAxisX);
    if (past(x, p.joystick_centre_x) >= threshold) {
        p.nav_scan = scan::kRight;
    } else if (past(p.joystick_centre_x, x) >= threshold) {
        p.nav_scan = scan::kLeft;
    }
    // The forward and back deflection always comes from joystick 1.
    const uint16_t y = read_joystick(g, 1, joystick::kAxisY);
    if (past(y, p.joystick_centre_y) >= threshold) {
        // Relies on the sideways code set just above: Left with a pull back becomes End. A Left or
        // Right already in nav_scan before the call combines in the same way.
        p.nav_scan = p.nav_scan == scan::kLeft    ? scan::kEnd
                     : p.nav_scan == scan::kRight ? scan::kPgDn
                                                  : scan::kDown;
    } else if (past(p.joystick_centre_y, y) >= threshold) {
        p.nav_scan = p.nav_scan == scan::kLeft    ? scan::kHome
                     : p.nav_scan == scan::kRight ? scan::kPgUp
                                                  : scan::kUp;
    }
}

void joystick_menu_select(Game& g) {
    if (!g.shell.joystick_present) return;
    joystick_direction(g, 1);
    // A pressed button reads 0, so both pressed together give 0 and do not select.
    if (read_joystick(g, 1, joystick::kButtons) == joystick::kButton1Only) {
        g.platform.fire_pressed = 1;
        wait_seconds(g, 1);
    }
}
