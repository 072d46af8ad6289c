// The front a player uses in the browser: the canvas, the keys by position, the speaker through Web
// Audio, a gamepad as the joystick, the player's files in the browser's storage, the timer tick from the
// real clock, and the pace of a period machine. The program's waits give the browser its turns (the
// program is built so that a sleep returns to the browser and comes back).
#pragma once

#include <emscripten/html5.h>

#include <cstdint>
#include <memory>
#include <string>

#include "host/common/front.h"
#include "host/common/key_repeat.h"
#include "host/common/options.h"
#include "host/common/pc_clock.h"
#include "host/common/screen_image.h"
#include "host/common/screen_watch.h"
#include "host/web/web_page.h"
#include "host/web/web_speaker.h"

class Pc;

class WebFront : public Front {
  public:
    // Wait calls (empty keyboard reads and clock reads) in a row without a new frame, after which the
    // program is taken to be waiting and the front sleeps between them.
    static constexpr int kWaitsBeforeSleeping = 8;
    // The longest sleep: keys typed in the meantime reach the program at its end.
    static constexpr int kSleepMs = 20;
    // How often a waiting program's screen is looked at again (and at once after a key was typed).
    static constexpr uint64_t kRefreshCheckNs = 100'000'000;
    // How late a counting-loop wait may end for the next one to keep to the same schedule.
    static constexpr uint64_t kBusyWaitSlackNs = 50'000'000;
    // Ticks behind after which the count jumps on (the tab was in the background) instead of catching up.
    static constexpr uint64_t kTicksBehindLimit = 20;

    // Installs the starting files and listens to the page's keys; nothing on failure, with the reason.
    static std::unique_ptr<WebFront> create(const Options& options, std::string& error);
    explicit WebFront(const Options& options);
    ~WebFront() override;
    WebFront(const WebFront&) = delete;
    WebFront& operator=(const WebFront&) = delete;

    uint64_t time_of_day_us() override;
    void keyboard_empty(Pc& pc) override;
    void frame_presented(Pc& pc) override;
    void speaker_changed(Pc& pc) override;
    void busy_wait(Pc& pc, uint32_t loop_iterations) override;
    void mission_frame_done(Pc& pc) override;
    void effect_frame_shown(Pc& pc) override;

    void attach(Game& game) override;
    int finish(Game& game) override;

  private:
    static EM_BOOL on_key(int event_type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL on_blur(int type, const EmscriptenFocusEvent* event, void* self);
    bool key(int event_type, const EmscriptenKeyboardEvent& event);
    void type(PcKeyPress key);
    void waited(Pc& pc);
    void sleep_until(Pc& pc, uint64_t deadline_ns);
    void pump(Pc& pc);
    void run_ticks(Pc& pc, uint64_t now_ns);
    void compose(Pc& pc);
    void show();
    void show_pending();
    void refresh_if_changed(Pc& pc);
    uint64_t sound_time_ns() const;

    Options options_;
    WebPage page_;
    WebSpeaker speaker_;
    KeyRepeat repeat_;
    KeyModifiers modifiers_;
    Game* game_ = nullptr;
    Pc* pc_ = nullptr;
    PcClock clock_;
    uint64_t ticks_done_ = 0;
    uint64_t running_tick_ns_ = 0;  // while a tick runs: its time on the steady clock
    int waits_ = 0;
    uint64_t busy_until_ns_ = 0;
    uint64_t frame_due_ns_ = 0;
    uint64_t effect_end_ns_ = 0;
    uint64_t last_refresh_check_ns_ = 0;
    uint32_t bells_seen_ = 0;
    bool typed_ = false;    // a key went in since the screen was last looked at
    bool pending_ = false;  // image_ is to be shown
    ScreenImage image_, shown_;
    ScreenWatch watch_;
};
