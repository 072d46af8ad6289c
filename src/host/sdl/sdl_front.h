// The front a player uses: one window, the speaker through the sound card, the keyboard by key position
// (and the player's bindings, a gamepad's buttons and sticks among them), a gamepad as the joystick, the
// tick on a host thread, and the pace of a period machine. Its own keys: Alt+Enter fullscreen, F11 the
// key card, F12 and Shift+F12 screenshots, Alt+PgUp and Alt+PgDn the volume. In a replay (options.replay) it
// hands the PC nothing of its own: Esc stops the replay, Space pauses it (the window's own keys still
// work), and it keeps to the recorded time, or holds mission frames to --fps when that is given.
#pragma once

#include <atomic>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/common/frame_pace.h"
#include "host/common/front.h"
#include "host/common/options.h"
#include "host/common/pc_clock.h"
#include "host/common/screen_image.h"
#include "host/common/screen_watch.h"
#include "host/common/settings.h"
#include "host/common/window_title.h"
#include "host/sdl/sdl_bindings.h"
#include "host/sdl/sdl_gamepad.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/sdl_screen.h"
#include "host/sdl/sdl_speaker.h"
#include "host/sdl/tick_thread.h"

class Pc;

class SdlFront : public Front {
  public:
    // Wait calls (empty keyboard reads and clock reads) in a row without a new frame, after which the
    // program is taken to be waiting and the front sleeps between them.
    static constexpr int kWaitsBeforeSleeping = 8;
    static constexpr int kSleepMs = 40;  // at most, between events, while waiting
    // How often a waiting program's screen is looked at again (and at once when it starts to wait, or after
    // a key was typed: the console echoes keys without presenting a frame).
    static constexpr uint64_t kRefreshCheckNs = 100'000'000;
    static constexpr int kVolumeStep = 10;
    // Before a due time, the stretch slept to the clock itself rather than waited for events.
    static constexpr uint64_t kLastStretchNs = 1'000'000;

    // Starts SDL and opens the window; nothing on failure, with the reason. The sound device and the
    // gamepads are set up once the first picture is shown.
    static std::unique_ptr<SdlFront> create(const Options& options, const Settings& settings,
                                            std::string& error);
    SdlFront(const Options& options, const Settings& settings);
    ~SdlFront() override;

    uint64_t time_of_day_us() override;
    void keyboard_empty(Pc& pc) override;
    void frame_presented(Pc& pc) override;
    void speaker_changed(Pc& pc) override;
    void busy_wait(Pc& pc, uint32_t loop_iterations) override;
    void mission_frame_done(Pc& pc) override;
    void effect_frame_shown(Pc& pc) override;
    void game_paused(Pc& pc, bool paused) override;

    void attach(Game& game) override;
    void replay_time(uint64_t time_ns) override;
    void stopping(Game& game) override;
    int finish(Game& game) override;

    // A message that stays in the window's title until replaced (empty: none), for example a file that
    // cannot be opened or saved.
    void note_in_title(std::string message);

    // What a player would see and hear, for tests.
    bool held() const { return focus_held_ || card_shown_; }
    bool sound_playing() const { return speaker_.playing(); }
    const SdlScreen& screen() const { return screen_; }
    std::string title() const;
    int volume() const { return volume_; }

  protected:
    void show_trouble(const std::string& title) override { note_in_title(title); }

  private:
    struct SdlLibrary {
        bool started = false;
        ~SdlLibrary();
    };
    enum class Shown { kScreen, kFrame, kEffect };

    void finish_setup();
    bool wait_for_event(SDL_Event& event, int ms);
    void pump(Pc& pc);
    void handle(Pc& pc, const SDL_Event& event);
    void handle_key(Pc& pc, const SDL_KeyboardEvent& key);
    void handle_in_replay(Pc& pc, const SDL_Event& event);
    void stay_paused(Pc& pc);
    void handle_pad(Pc& pc, const SDL_Event& event);
    void press(Pc& pc, PcKeyPress key, uint64_t delay_ns = KeyRepeat::kDelayNs,
               uint64_t period_ns = KeyRepeat::kPeriodNs);
    void type(Pc& pc, PcKeyPress key);
    void hold(Pc& pc);
    void open_card(Pc& pc);
    void close_card();
    void save_screenshot(bool as_window);
    void change_volume(int step);
    void update_title();
    void waited(Pc& pc);
    void sleep_until_event(Pc& pc, uint64_t deadline_ns, bool due_time);
    void compose(Pc& pc);
    void refresh_if_changed(Pc& pc, bool now);
    void send_pending(Shown kind, uint64_t due_ns);
    void take_shot();

    SdlLibrary sdl_;  // first, so that SDL stops after everything else is closed
    Options options_;
    Settings settings_;
    SdlScreen screen_;
    SdlSpeaker speaker_;
    std::atomic<bool> sound_{false};  // every speaker change reads it; set once the device opens
    bool set_up_ = false;
    SdlGamepad gamepad_;
    SdlBindings bindings_;
    KeyRepeat repeat_;
    PcClock clock_;
    std::unique_ptr<TickThread> ticks_;
    const bool replaying_;
    const bool paced_by_recording_;  // a replay without --fps
    bool replay_paused_ = false;
    bool replay_started_ = false;
    uint64_t replay_origin_ns_ = 0;      // the recorded time the replay started at
    uint64_t replay_origin_steady_ = 0;  // and when, on the steady clock (moved on by every pause)
    Game* game_ = nullptr;
    Pc* pc_ = nullptr;
    std::thread::id main_thread_;
    int waits_ = 0;
    uint64_t busy_until_ns_ = 0;
    uint64_t frame_due_ns_ = 0;
    uint64_t effect_end_ns_ = 0;
    uint64_t last_refresh_check_ns_ = 0;
    uint32_t bells_seen_ = 0;
    bool typed_ = false;    // a key went in since the screen was last looked at
    bool pending_ = false;  // a picture drawn in the window and not yet handed to the desktop
    ScreenImage image_;
    ScreenWatch watch_;
    bool focus_held_ = false;
    bool card_shown_ = false;
    bool game_paused_ = false;
    ScreenImage under_card_;
    WindowTitle title_;
    std::string shown_title_;
    int volume_ = Settings::kDefaultVolume;
    std::ofstream present_log_;
    bool shot_taken_ = false;
    bool shot_failed_ = false;
};
