#include "host/sdl/sdl_front.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <iostream>

#include "game/game.h"
#include "host/common/key_card.h"
#include "host/common/period_machine.h"
#include "host/common/png_writer.h"
#include "host/common/screen_shot.h"
#include "host/common/screenshot_files.h"
#include "host/common/steady_time.h"
#include "host/sdl/desktop.h"
#include "host/sdl/precise_sleep.h"
#include "pc/pc.h"

namespace {

constexpr uint64_t kNsPerDay = 86400ull * 1'000'000'000;

bool is_modifier(SDL_Scancode sc) {
    return (sc >= SDL_SCANCODE_LCTRL && sc <= SDL_SCANCODE_RGUI) || sc == SDL_SCANCODE_CAPSLOCK ||
           sc == SDL_SCANCODE_NUMLOCKCLEAR || sc == SDL_SCANCODE_SCROLLLOCK || sc == SDL_SCANCODE_MODE;
}

uint64_t wall_clock_ns() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count());
}

}  // namespace

SdlFront::SdlLibrary::~SdlLibrary() {
    if (started) SDL_Quit();
}

std::unique_ptr<SdlFront> SdlFront::create(const Options& options, const Settings& settings,
                                           std::string& error) {
    auto front = std::make_unique<SdlFront>(options, settings);
    if (options.present_log) {
        front->present_log_.open(*options.present_log, std::ios::trunc);
        if (!front->present_log_) {
            error = options.present_log->string() + ": cannot write the presentation log";
            return nullptr;
        }
    }
    ask_for_prompt_wakeups();  // before SDL starts its threads, which take it over
    skip_text_composition();
    // The picture is drawn straight into the window's pixels: with the desktop's own shared memory, not
    // through a GL texture (which, without a GPU, costs more than all the rest of the front).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the window system: ") + SDL_GetError() + " (try --headless)";
        return nullptr;
    }
    front->sdl_.started = true;
    const SdlScreen::Look look{settings.integer_scale, settings.smoothing};
    if (!front->screen_.open(settings.fullscreen, look, error)) return nullptr;
    return front;
}

SdlFront::SdlFront(const Options& options, const Settings& settings)
    : options_(options),
      settings_(settings),
      bindings_(settings),
      replaying_(options.replay.has_value()),
      paced_by_recording_(replaying_ && !options.fps),
      main_thread_(std::this_thread::get_id()),
      volume_(settings.volume) {}

SdlFront::~SdlFront() {
    ticks_.reset();
    speaker_.close();
}

// What waits until the first picture is on the screen: the sound device and the gamepads.
void SdlFront::finish_setup() {
    if (set_up_) return;
    set_up_ = true;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);  // without them there is no gamepad
    std::string no_sound;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !speaker_.open(no_sound)) {
        std::cerr << "aerodrome: "
                  << (no_sound.empty() ? std::string("no sound: ") + SDL_GetError() : no_sound)
                  << "; playing silent\n";
    } else {
        sound_ = true;
        speaker_.set_volume(volume_);
        if (pc_) speaker_.change(steady_ns(), pc_->speaker.state());
    }
}

void SdlFront::attach(Game& game) {
    game_ = &game;
    pc_ = &game.pc;
    if (!replaying_) ticks_ = std::make_unique<TickThread>(*pc_, clock_);
    update_title();
}

void SdlFront::note_in_title(std::string message) {
    title_.set_notice(std::move(message));
    update_title();
}

std::string SdlFront::title() const {
    return SDL_GetWindowTitle(screen_.window());
}

void SdlFront::update_title() {
    title_.set_paused(focus_held_ || card_shown_ || game_paused_ || replay_paused_);
    const std::string text = title_.text(steady_ns());
    if (text == shown_title_) return;
    shown_title_ = text;
    screen_.set_title(text);
}

uint64_t SdlFront::time_of_day_us() {
    if (pc_ && std::this_thread::get_id() == main_thread_) waited(*pc_);
    return clock_.now_ns() % kNsPerDay / 1000;
}

void SdlFront::keyboard_empty(Pc& pc) {
    waited(pc);
}

// The program read an empty keyboard or the clock: events are taken in, and a program that keeps doing
// only that is waiting, so the front sleeps until the next event or a few milliseconds. A replay keeps to
// the recorded time instead (replay_time).
void SdlFront::waited(Pc& pc) {
    send_pending(Shown::kScreen, steady_ns());
    if (replaying_) {
        finish_setup();
        pump(pc);
        refresh_if_changed(pc, false);
        return;
    }
    if (++waits_ < kWaitsBeforeSleeping) {
        pump(pc);
        return;
    }
    refresh_if_changed(pc, waits_ == kWaitsBeforeSleeping);
    finish_setup();
    sleep_until_event(pc, steady_ns() + kSleepMs * 1'000'000ull, false);
}

// Events are taken while waiting for the deadline; a key repeat or a title change falling due wakes the wait
// early, and the sleep still lasts until the deadline. Waiting for events counts whole milliseconds only, so
// the last stretch to a due time is slept to the clock itself (events wait that long at most); a wait that
// is no due time ends on the next whole millisecond. While it waits the timer ticks run on their own thread;
// the events are handled after it, on the program's side.
void SdlFront::sleep_until_event(Pc& pc, uint64_t deadline_ns, bool due_time) {
    for (;;) {
        const uint64_t now = steady_ns();
        if (pc.close_requested() || now >= deadline_ns) break;
        uint64_t until = deadline_ns;
        if (const auto repeat = repeat_.next_ns()) until = std::min(until, *repeat);
        if (const auto title_change = title_.next_change_ns(now)) until = std::min(until, *title_change);
        const uint64_t left = until > now ? until - now : 0;
        const uint64_t event_wait_ms = due_time
                                           ? (std::max(left, kLastStretchNs) - kLastStretchNs) / 1'000'000
                                           : (left + 999'999) / 1'000'000;  // one wake-up, not two
        SDL_Event event;
        if (event_wait_ms > 0) {
            if (wait_for_event(event, static_cast<int>(event_wait_ms))) handle(pc, event);
        } else if (left > 0) {
            {
                const TickThread::Waiting waiting(ticks_.get());
                sleep_until_steady_ns(until);
            }
            if (until == deadline_ns && due_time) break;  // due: the picture goes first, the events after it
        }
        pump(pc);
    }
}

// Waits up to `ms` for an event; the timer ticks that fall due meanwhile run on their own thread.
bool SdlFront::wait_for_event(SDL_Event& event, int ms) {
    const TickThread::Waiting waiting(ticks_.get());
    return SDL_WaitEventTimeout(&event, ms) != 0;
}

void SdlFront::pump(Pc& pc) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(pc, event);
    if (replaying_) {
        stay_paused(pc);
    } else {
        if (held()) hold(pc);
        if (const int repeats = repeat_.due(steady_ns())) {
            for (int i = 0; i < repeats; ++i) type(pc, *repeat_.held());
        }
        gamepad_.update(pc.game_port);
        if (ticks_) ticks_->run_due();
    }
    const uint32_t bells = pc.speaker.beep_count();
    if (bells != bells_seen_ && sound_) speaker_.change(steady_ns(), {}, true);
    bells_seen_ = bells;
    update_title();
}

// The game stands still (the focus is elsewhere, or the key card is up): the PC's clock and its tick stop,
// the sound falls silent, and only the window's own events are taken until it may go on.
void SdlFront::hold(Pc& pc) {
    clock_.hold();
    speaker_.hold(true);
    repeat_.stop();
    update_title();
    while (held() && !pc.close_requested()) {
        SDL_Event event;
        if (wait_for_event(event, 100)) handle(pc, event);
        update_title();
    }
    clock_.release();
    speaker_.hold(false);
    update_title();
}

void SdlFront::handle(Pc& pc, const SDL_Event& e) {
    if (replaying_) return handle_in_replay(pc, e);
    switch (e.type) {
        case SDL_QUIT:
            pc.request_close();
            break;
        case SDL_KEYDOWN:
            handle_key(pc, e.key);
            break;
        case SDL_KEYUP:
            if (const auto key = bindings_.key(e.key.keysym.scancode)) repeat_.released(key->key);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    repeat_.stop();
                    if (settings_.pause_on_focus_loss) focus_held_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focus_held_ = false;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    screen_.window_changed();
                    break;
                default:
                    break;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            handle_pad(pc, e);
            break;
        default:
            gamepad_.handle(e);
            break;
    }
}

void SdlFront::handle_key(Pc& pc, const SDL_KeyboardEvent& e) {
    if (e.repeat) return;  // the front makes its own repeat
    const SDL_Scancode sc = e.keysym.scancode;
    const auto mod = static_cast<SDL_Keymod>(e.keysym.mod);
    const bool alt = (mod & KMOD_ALT) != 0;
    if (alt && sc == SDL_SCANCODE_RETURN) {
        screen_.toggle_fullscreen();
    } else if (card_shown_) {
        if (!is_modifier(sc)) close_card();  // any key goes on, and is not typed
    } else if ((alt && sc == SDL_SCANCODE_PAGEUP) || sc == SDL_SCANCODE_VOLUMEUP) {
        change_volume(kVolumeStep);
    } else if ((alt && sc == SDL_SCANCODE_PAGEDOWN) || sc == SDL_SCANCODE_VOLUMEDOWN) {
        change_volume(-kVolumeStep);
    } else if (alt) {
        // Alt with other keys belongs to the desktop and the window.
    } else if (sc == SDL_SCANCODE_F11) {
        open_card(pc);
    } else if (sc == SDL_SCANCODE_F12) {
        save_screenshot((mod & KMOD_SHIFT) != 0);
    } else if (const auto key = bindings_.key(sc)) {
        press(pc, *key);
    }
}

// A replay takes no key into the PC: Esc stops it and Space pauses it; the window's own keys still work.
void SdlFront::handle_in_replay(Pc& pc, const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        pc.request_close();
    } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Scancode sc = e.key.keysym.scancode;
        const auto mod = static_cast<SDL_Keymod>(e.key.keysym.mod);
        if ((mod & KMOD_ALT) != 0 && sc == SDL_SCANCODE_RETURN) screen_.toggle_fullscreen();
        if ((mod & KMOD_ALT) != 0 && sc == SDL_SCANCODE_PAGEUP) change_volume(kVolumeStep);
        if ((mod & KMOD_ALT) != 0 && sc == SDL_SCANCODE_PAGEDOWN) change_volume(-kVolumeStep);
        if (sc == SDL_SCANCODE_F12) save_screenshot((mod & KMOD_SHIFT) != 0);
        if (sc == SDL_SCANCODE_ESCAPE) pc.request_close();
        if (sc == SDL_SCANCODE_SPACE) replay_paused_ = !replay_paused_;
    } else if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                             e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        screen_.window_changed();
    }
}

// While paused the replay waits for events only; the recorded time it keeps to waits with it.
void SdlFront::stay_paused(Pc& pc) {
    if (!replay_paused_) return;
    const uint64_t since = steady_ns();
    speaker_.hold(true);
    update_title();
    while (replay_paused_ && !pc.close_requested()) {
        SDL_Event event;
        if (wait_for_event(event, 100)) handle(pc, event);
        update_title();
    }
    speaker_.hold(false);
    update_title();
    replay_origin_steady_ += steady_ns() - since;
}

// The replay has reached the recorded time time_ns: it waits until as much time has passed since its
// start as had passed in the recording.
void SdlFront::replay_time(uint64_t time_ns) {
    if (!paced_by_recording_ || !pc_) return;
    if (!replay_started_) {
        replay_started_ = true;
        replay_origin_ns_ = time_ns;
        replay_origin_steady_ = steady_ns();
        return;
    }
    send_pending(Shown::kScreen, steady_ns());
    refresh_if_changed(*pc_, false);
    finish_setup();
    sleep_until_event(*pc_, replay_origin_steady_ + (time_ns - replay_origin_ns_), true);
}

void SdlFront::handle_pad(Pc& pc, const SDL_Event& e) {
    const uint64_t now = steady_ns();
    if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        if (card_shown_) {
            close_card();
        } else if (const auto key =
                       bindings_.button(static_cast<SDL_GameControllerButton>(e.cbutton.button))) {
            press(pc, *key);
        }
    } else if (e.type == SDL_CONTROLLERBUTTONUP) {
        if (const auto key = bindings_.button(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
            repeat_.released(key->key);
    } else {
        const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
        for (const auto& change : bindings_.stick_moved(axis, e.caxis.value)) {
            using What = SdlBindings::StickChange::What;
            if (card_shown_ || change.what == What::kRelease) {
                repeat_.released(change.key.key);
            } else if (change.what == What::kPress) {
                press(pc, change.key, change.period_ns, change.period_ns);
            } else if (repeat_.held() && repeat_.held()->key.scan == change.key.key.scan) {
                repeat_.set_period(change.period_ns, now);
            }
        }
    }
}

void SdlFront::press(Pc& pc, PcKeyPress key, uint64_t delay_ns, uint64_t period_ns) {
    type(pc, key);
    repeat_.pressed(key, steady_ns(), delay_ns, period_ns);
}

// Every key the PC is handed goes in here.
void SdlFront::type(Pc& pc, PcKeyPress key) {
    KeyModifiers modifiers = pc_modifiers(SDL_GetModState());
    modifiers.shift = modifiers.shift || key.shift;
    modifiers.num_lock = modifiers.num_lock || key.num_lock;
    if (const auto stroke = key_stroke(key.key, modifiers)) {
        pc.keyboard.push(*stroke);
        typed_ = true;
    }
}

// The key card lies over the picture in the window only; the game is held until a key is pressed.
void SdlFront::open_card(Pc& pc) {
    card_shown_ = true;
    repeat_.stop();
    under_card_ = screen_.shown();
    ScreenImage card = under_card_;
    draw_key_card(pc, card);
    screen_.show(card);
    update_title();
}

void SdlFront::close_card() {
    card_shown_ = false;
    screen_.show(under_card_);
    update_title();
}

void SdlFront::save_screenshot(bool as_window) {
    const std::filesystem::path folder =
        screenshot_folder(settings_.screenshot_folder, pc_ ? pc_->files.directory : std::filesystem::path());
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::cerr << "aerodrome: cannot save a screenshot: the folder " << folder.string()
                  << " does not exist\n";
        title_.flash("no screenshot folder " + folder.string(), steady_ns());
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::filesystem::path file = new_screenshot_path(folder, local, as_window);
    bool saved = false;
    if (as_window) {
        RgbImage image;
        saved = screen_.capture(image) && write_png(file, image);
    } else if (pc_) {
        ScreenImage exact;
        render_screen(*pc_, exact);  // the visible page itself, as the headless front's --shot
        saved = write_screen_png(file, exact);
    }
    if (saved) {
        title_.flash(file.filename().string(), steady_ns());
    } else {
        std::cerr << "aerodrome: cannot write the screenshot " << file.string() << ": "
                  << std::strerror(errno) << "\n";
        title_.flash("cannot save " + file.filename().string(), steady_ns());
    }
    update_title();
}

void SdlFront::change_volume(int step) {
    volume_ = std::clamp(volume_ + step, 0, 100);
    speaker_.set_volume(volume_);
    title_.flash("volume " + std::to_string(volume_), steady_ns());
    update_title();
}

void SdlFront::game_paused(Pc&, bool paused) {
    game_paused_ = paused;
    update_title();
}

void SdlFront::compose(Pc& pc) {
    render_screen(pc, image_);
    draw_text_cursor(pc, image_);
}

void SdlFront::refresh_if_changed(Pc& pc, bool now_too) {
    const uint64_t now = steady_ns();
    if (!now_too && !typed_ && now - last_refresh_check_ns_ < kRefreshCheckNs) return;
    typed_ = false;
    last_refresh_check_ns_ = now;
    if (!watch_.changed(pc)) return;
    compose(pc);
    if (screen_.prepare(image_)) {
        pending_ = true;
        send_pending(Shown::kScreen, now);
    }
}

// Hands a picture drawn in the window to the desktop, and notes when (against its due time) in the log.
void SdlFront::send_pending(Shown kind, uint64_t due_ns) {
    if (!pending_) return;
    pending_ = false;
    const uint64_t handed = steady_ns();
    screen_.send();
    if (present_log_.is_open()) {
        static constexpr const char* kKinds[] = {"screen", "frame", "effect"};
        const int64_t late_us = (static_cast<int64_t>(handed) - static_cast<int64_t>(due_ns)) / 1000;
        present_log_ << wall_clock_ns() << ' ' << kKinds[static_cast<int>(kind)] << ' ' << late_us << '\n';
    }
}

// A presentation is drawn into the window at once and handed to the desktop at the next wait, or, for a
// mission frame, at its due time at the end of the frame.
void SdlFront::frame_presented(Pc& pc) {
    send_pending(Shown::kScreen, steady_ns());  // two presentations with nothing between them
    compose(pc);
    watch_.mark_shown(pc);
    if (!screen_.prepare(image_)) {
        const bool in_mission = game_ && game_->shell.in_mission == 1;
        if (!in_mission) waited(pc);  // a screen presented again unchanged: as good as waiting
        return;
    }
    pending_ = true;
    waits_ = 0;
}

// The frame loop's own end of frame: its picture waits for its due time at the chosen pace.
void SdlFront::mission_frame_done(Pc& pc) {
    if (watch_.changed(pc)) {  // the mission-over banner is written after the frame's presentation
        compose(pc);
        if (screen_.prepare(image_)) pending_ = true;
    }
    uint64_t due = steady_ns();
    if (settings_.fps > 0 && !paced_by_recording_) {
        const uint64_t period = 1'000'000'000ull / static_cast<uint64_t>(settings_.fps);
        due = frame_due_ns_ = next_frame_due(frame_due_ns_, due, period);
        sleep_until_event(pc, due, true);
    }
    send_pending(Shown::kFrame, due);
    waits_ = 0;
    pump(pc);
}

// Each flash stays on the screen for its step whatever the mission's pace; a run of them keeps its step.
void SdlFront::effect_frame_shown(Pc& pc) {
    const uint64_t now = steady_ns();
    send_pending(Shown::kEffect, now);
    if (paced_by_recording_) return;  // the recorded time paces it
    effect_end_ns_ = next_effect_end(effect_end_ns_, now);
    sleep_until_event(pc, effect_end_ns_, true);
}

void SdlFront::speaker_changed(Pc& pc) {
    if (!sound_) return;
    // The time before the state: of two threads' changes, the later time then carries the newer state.
    const uint64_t now = steady_ns();
    speaker_.change(now, pc.speaker.state());
}

void SdlFront::busy_wait(Pc& pc, uint32_t loop_iterations) {
    send_pending(Shown::kScreen, steady_ns());
    if (ticks_) ticks_->run_due();
    if (paced_by_recording_) return;  // the recorded time paces it
    // The time runs on from where the last wait ended, so short waits add up and sleep only when worth it.
    const uint64_t now = steady_ns();
    busy_until_ns_ = std::max(busy_until_ns_, now) + period_machine::busy_wait_ns(loop_iterations);
    if (busy_until_ns_ > now + 1'000'000) sleep_until_event(pc, busy_until_ns_, true);
}

void SdlFront::take_shot() {
    if (shot_taken_ || !options_.shot) return;
    shot_taken_ = true;
    send_pending(Shown::kScreen, steady_ns());
    RgbImage image;
    if (!screen_.capture(image) || !write_png(*options_.shot, image)) {
        std::cerr << "aerodrome: cannot write the screenshot " << options_.shot->string() << "\n";
        shot_failed_ = true;
    }
}

void SdlFront::stopping(Game&) {
    take_shot();
}

int SdlFront::finish(Game&) {
    take_shot();
    ticks_.reset();
    speaker_.close();
    return shot_failed_ ? 1 : 0;
}
