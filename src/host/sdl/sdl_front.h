// The front a player uses: one window, the speaker through the sound card, the keyboard by key position,
// a gamepad as the joystick, the tick on a host thread, and the pace of a period machine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/common/front.h"
#include "host/common/options.h"
#include "host/common/screen_image.h"
#include "host/sdl/sdl_gamepad.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/sdl_screen.h"
#include "host/sdl/sdl_speaker.h"
#include "host/sdl/tick_thread.h"

class Pc;

// When a mission frame presented at now_ns may give way to the next, at one frame each period_ns, the
// previous frame's time having been previous_ns.
uint64_t next_frame_deadline(uint64_t previous_ns, uint64_t now_ns, uint64_t period_ns);

class SdlFront : public Front {
  public:
    // Wait calls (empty keyboard reads and clock reads) in a row without a new frame, after which the
    // program is taken to be waiting and the front sleeps between them.
    static constexpr int kWaitsBeforeSleeping = 8;
    static constexpr int kSleepMs = 40;  // at most, between events, while waiting
    // How often a waiting program's screen is looked at again (and at once after a key was typed: the
    // console echoes keys without presenting a frame).
    static constexpr uint64_t kRefreshCheckNs = 100'000'000;

    // Starts SDL and opens the window; nothing on failure, with the reason.
    static std::unique_ptr<SdlFront> create(const Options& options, std::string& error);
    explicit SdlFront(const Options& options);
    ~SdlFront() override;

    uint64_t time_of_day_us() override;
    void keyboard_empty(Pc& pc) override;
    void frame_presented(Pc& pc) override;
    void speaker_changed(Pc& pc) override;
    void busy_wait(Pc& pc, uint32_t loop_iterations) override;
    void mission_frame_done(Pc&) override {}

    void attach(Game& game) override;
    void stopping(Game& game) override;
    int finish(Game& game) override;

  protected:
    void show_trouble(const std::string& title) override { screen_.set_title_note(title); }

  private:
    struct SdlLibrary {
        bool started = false;
        ~SdlLibrary();
    };

    void pump(Pc& pc);
    void handle(Pc& pc, const SDL_Event& event);
    void type(Pc& pc, PcKey key);
    void waited(Pc& pc);
    void sleep_until_event(Pc& pc, uint64_t deadline_ns);
    void compose(Pc& pc);
    void refresh_if_changed(Pc& pc);
    void hold_frame(Pc& pc);
    void take_shot();
    uint64_t time_of_day_ns() const;

    SdlLibrary sdl_;  // first, so that SDL stops after everything else is closed
    Options options_;
    SdlScreen screen_;
    SdlSpeaker speaker_;
    bool sound_ = false;
    SdlGamepad gamepad_;
    KeyRepeat repeat_;
    std::unique_ptr<TickThread> ticks_;
    Game* game_ = nullptr;
    Pc* pc_ = nullptr;
    std::thread::id main_thread_;
    int64_t time_of_day_offset_ns_ = 0;
    int waits_ = 0;
    uint64_t busy_until_ns_ = 0;
    uint64_t frame_deadline_ns_ = 0;
    uint64_t last_refresh_check_ns_ = 0;
    uint32_t bells_seen_ = 0;
    bool typed_ = false;  // a key went in since the screen was last looked at
    ScreenImage image_;
    std::vector<uint8_t> source_, shown_source_;  // what the screen was last looked at, and made from
    bool shot_taken_ = false;
    bool shot_failed_ = false;
};
