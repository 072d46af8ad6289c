// The small PC the game runs on: no CPU, just the devices and services the game calls.
// Each device is a plain struct; Pc ties them together and talks to the front through HostLink.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>

#include "pc/dos_files.h"
#include "pc/game_port.h"
#include "pc/host_link.h"
#include "pc/keyboard.h"
#include "pc/speaker.h"
#include "pc/text_console.h"
#include "pc/video.h"

// What the timer-tick vector 1Ch points at: the ROM's default (F000:FF53) or a handler of the game's.
struct TickVector {
    uint16_t segment = 0xF000;
    uint16_t offset = 0xFF53;
    void (*handler)(void* context) = nullptr;  // nullptr: the ROM default, which does nothing
    void* context = nullptr;
};

struct DosTime {
    uint8_t hour, minute, second, hundredths;
};

// Thrown by a service when the front has been told to stop (window closed, Ctrl+C, script over)
// and the game's own exit path is not the one running; main catches it.
struct PcPowerOff {};

class Pc {
  public:
    explicit Pc(HostLink& host);

    HostLink& host;
    Video video;
    TextConsole console;  // 80x25 cells, cursor and teletype state
    Keyboard keyboard;    // BIOS type-ahead buffer
    Speaker speaker;      // port 61h bits 0 and 1, PIT channel 2
    GamePort game_port;   // port 201h
    DosFiles files;       // handles on files of the current directory

    // --- BIOS video, interrupt 10h ---
    void bios_set_mode(uint8_t mode);  // 2, 3 (text), 4 (CGA 320x200), 0Dh (EGA 320x200); clears its memory
    void bios_select_page(uint8_t page);
    void bios_set_cga_palette(uint8_t palette);  // 0 or 1
    void bios_set_background(uint8_t colour);    // CGA background and border
    void bios_scroll_up(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                        uint8_t right);  // lines 0 clears the window
    void bios_set_cursor(uint8_t page, uint8_t row, uint8_t column);
    // Text cells in modes 2 and 3; in a graphics mode an opaque 8x8 glyph in console.teletype_colour drawn
    // straight into the visible page (40x25 cells). 07h beeps (speaker.beep), 08h, 0Dh and 0Ah move the
    // cursor.
    void bios_teletype(uint8_t code);

    // --- BIOS time, interrupt 1Ah function 0: ticks since midnight (about 18.2065 a second) ---
    uint32_t bios_tick_count();
    static constexpr uint32_t kTicksPerDay = 0x1800B0;  // where the count wraps at midnight

    // --- DOS, interrupt 21h ---
    // The services a program waits on (06h finding no key, 0Ah, 2Ch) throw PcPowerOff once close_requested().
    // 06h and 0Ah call host.keyboard_empty whenever they find the buffer empty.
    void dos_print_string(const uint8_t* dollar_terminated);  // 09h
    void dos_buffered_input(uint8_t* block);                  // 0Ah: block[0] max, block[1] count, then chars
    // 06h with DL = FFh: false (DOS's zero flag) when no key waits; else the code, which is 0 for the first
    // half of an extended key. The front may type a key first (HostLink::keyboard_empty).
    bool dos_direct_console_input(uint8_t& code);
    uint8_t dos_direct_console_input();  // the same, 0 when no key waits
    // 0Ch with AL = 06h, DL = FFh: empties the type-ahead, then one 06h poll whose result is dropped; the
    // front is not asked for a key here, so nothing it types is lost to the flush.
    void dos_flush_and_direct_input();
    DosTime dos_get_time();                                     // 2Ch
    void dos_set_vector(uint8_t vector, const TickVector& to);  // 25h; only 1Ch is kept
    TickVector tick_vector() const;

    // --- ROM: the 8x8 character set for codes 0..127 at F000:FA6E (8 bytes a glyph, top row first) ---
    uint8_t rom_read(uint16_t segment, uint16_t offset) const;

    // --- I/O ports: 42h, 43h, 61h (speaker), 201h (game port), 3CEh/3CFh (EGA graphics controller) ---
    void port_out(uint16_t port, uint8_t value) {
        if (port == 0x3CE) return video.gc_select(value);
        if (port == 0x3CF) return video.gc_write(value);
        port_out_other(port, value);
    }
    void port_out_other(uint16_t port, uint8_t value);
    uint8_t port_in(uint16_t port);

    // --- What the fronts call ---
    // The visible screen as colour numbers: the graphics page (320x200, Video::visible_pixel), or in text
    // modes the cells drawn with the 8x8 font, 640x200, in the attribute's foreground and background.
    int screen_width() const;
    uint8_t screen_pixel(int x, int y) const;
    // One timer tick: the tick count advances and the 1Ch vector's handler runs. It may be called from a
    // front's timer thread; dos_set_vector waits for a running handler.
    void timer_tick();
    // The same, unless a handler is running or interrupts are off on the program's thread: then nothing
    // happens and false says that the tick is still to run.
    bool try_timer_tick();
    // Interrupts disabled: while one of these lives, no tick handler runs (a tick that falls due waits and
    // runs when it ends), and opening one waits for a running handler to finish.
    class InterruptsOff {
      public:
        explicit InterruptsOff(Pc& pc) : lock_(pc.tick_vector_mutex_) {}

      private:
        std::lock_guard<std::recursive_mutex> lock_;
    };
    // The game copied its back buffer to the visible page; the front shows it (and may pace or count frames).
    void notify_frame_presented() { host.frame_presented(*this); }
    // The front asks the program to end; the game's waits notice it and run the exit steps.
    void request_close() { close_requested_.store(true); }
    bool close_requested() const { return close_requested_.load(); }

  private:
    void stop_if_closing() const;  // a wait that finds the front closing throws PcPowerOff
    void advance_tick_count();
    // Takes a key; when none waits, lets the front type one (or stop the program) and tries once more.
    bool next_key(KeyStroke& key);

    std::atomic<bool> close_requested_{false};
    std::atomic<uint32_t> tick_count_{0};
    // Held while a tick handler runs: the tick may come on a front's timer thread, and one CPU runs either
    // the program or the handler, never both. Recursive, for a handler's own port writes.
    mutable std::recursive_mutex tick_vector_mutex_;
    TickVector tick_vector_{};
    uint8_t pending_scan_code_ = 0;  // the second half of an extended key read by 06h
};
