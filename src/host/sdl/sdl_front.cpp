#include "host/sdl/sdl_front.h"

#include <chrono>
#include <ctime>
#include <iostream>

#include "game/game.h"
#include "host/common/period_machine.h"
#include "host/common/png_writer.h"
#include "host/sdl/steady_time.h"
#include "pc/pc.h"

namespace {

constexpr uint64_t kNsPerDay = 86400ull * 1'000'000'000;

// The local time of day now, in nanoseconds since midnight.
uint64_t local_time_of_day_ns() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto fraction = duration_cast<nanoseconds>(now - system_clock::from_time_t(seconds)).count();
    return static_cast<uint64_t>((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1'000'000'000 +
           static_cast<uint64_t>(fraction);
}

// The BIOS cursor in text mode: an underline in the last two lines of its cell.
void draw_text_cursor(const Pc& pc, ScreenImage& image) {
    if (pc.video.is_graphics() || image.width == 0) return;
    const int row = pc.console.cursor_row, column = pc.console.cursor_column;
    if (row >= TextConsole::kRows || column >= TextConsole::kColumns) return;
    const uint32_t colour = sixteen_colours()[pc.console.at(row, column).attribute & 0x0F];
    for (int line = 6; line < 8; ++line) {
        uint32_t* p = &image.pixels[static_cast<size_t>((row * 8 + line) * image.width + column * 8)];
        for (int i = 0; i < 8; ++i) p[i] = colour;
    }
}

// Everything the visible screen is made from, so a waiting screen can be checked for changes cheaply.
void screen_source(const Pc& pc, std::vector<uint8_t>& out) {
    const Video& v = pc.video;
    out.assign(
        {v.mode, v.page, v.cga_palette, v.cga_background, pc.console.cursor_row, pc.console.cursor_column});
    if (v.is_ega()) {
        const size_t start = static_cast<size_t>(v.page) * Video::kEgaPageBytes;
        for (const auto& plane : v.planes)
            out.insert(out.end(), plane.begin() + start, plane.begin() + start + 8000);
    } else if (v.is_graphics()) {
        out.insert(out.end(), v.cga.begin(), v.cga.end());
    } else {
        for (const TextCell& cell : pc.console.cells) {
            out.push_back(cell.code);
            out.push_back(cell.attribute);
        }
    }
}

bool same_picture(const ScreenImage& a, const ScreenImage& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

}  // namespace

SdlFront::SdlLibrary::~SdlLibrary() {
    if (started) SDL_Quit();
}

std::unique_ptr<SdlFront> SdlFront::create(const Options& options, std::string& error) {
    auto front = std::make_unique<SdlFront>(options);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the window system: ") + SDL_GetError() + " (try --headless)";
        return nullptr;
    }
    front->sdl_.started = true;
    front->tick_event_ = SDL_RegisterEvents(1);
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);  // without them there is no gamepad
    if (!front->screen_.open(options.fullscreen, options.integer_scale, error)) return nullptr;
    std::string no_sound;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !front->speaker_.open(no_sound)) {
        std::cerr << "aerodrome: "
                  << (no_sound.empty() ? std::string("no sound: ") + SDL_GetError() : no_sound)
                  << "; playing silent\n";
    } else {
        front->sound_ = true;
    }
    return front;
}

SdlFront::SdlFront(const Options& options)
    : options_(options),
      replaying_(options.replay.has_value()),
      paced_by_recording_(replaying_ && !options.fps_given),
      main_thread_(std::this_thread::get_id()),
      time_of_day_offset_ns_(static_cast<int64_t>(local_time_of_day_ns()) -
                             static_cast<int64_t>(steady_ns())) {}

SdlFront::~SdlFront() {
    ticks_.reset();
    speaker_.close();
}

uint64_t SdlFront::time_of_day_ns() const {
    return static_cast<uint64_t>(static_cast<int64_t>(steady_ns()) + time_of_day_offset_ns_);
}

void SdlFront::attach(Game& game) {
    game_ = &game;
    pc_ = &game.pc;
    if (!replaying_) {
        gamepad_.update(pc_->game_port);
        const uint32_t event = tick_event_;
        ticks_ = std::make_unique<TickThread>(time_of_day_offset_ns_, [event] {
            SDL_Event wake{};
            wake.type = event;
            SDL_PushEvent(&wake);
        });
    }
    compose(*pc_);
    screen_.show(image_);
}

uint64_t SdlFront::time_of_day_us() {
    if (pc_ && std::this_thread::get_id() == main_thread_) waited(*pc_);
    return time_of_day_ns() % kNsPerDay / 1000;
}

void SdlFront::keyboard_empty(Pc& pc) {
    waited(pc);
}

// The program read an empty keyboard or the clock: events are taken in, and a program that keeps doing
// only that is waiting, so the front sleeps until the next event or a few milliseconds. A replay keeps to
// the recorded time instead (replay_time).
void SdlFront::waited(Pc& pc) {
    if (replaying_) {
        pump(pc);
        refresh_if_changed(pc);
        return;
    }
    if (++waits_ < kWaitsBeforeSleeping) {
        pump(pc);
        return;
    }
    refresh_if_changed(pc);
    sleep_until_event(pc, steady_ns() + kSleepMs * 1'000'000ull);
}

// A key repeat falling due wakes the sleep early to type it; the sleep still lasts until the deadline.
void SdlFront::sleep_until_event(Pc& pc, uint64_t deadline_ns) {
    for (;;) {
        const uint64_t now = steady_ns();
        if (pc.close_requested() || now >= deadline_ns) break;
        uint64_t until = deadline_ns;
        if (const auto repeat = repeat_.next_ns()) until = std::min(until, *repeat);
        if (until > now) {
            const uint64_t ms = (until - now) / 1'000'000;
            SDL_Event event;
            if (ms == 0) {
                std::this_thread::sleep_for(std::chrono::nanoseconds(until - now));
            } else if (SDL_WaitEventTimeout(&event, static_cast<int>(ms))) {
                handle(pc, event);
            }
        }
        pump(pc);
    }
}

void SdlFront::pump(Pc& pc) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(pc, event);
    if (replaying_) {
        stay_paused(pc);
    } else {
        if (const int repeats = repeat_.due(steady_ns())) {
            for (int i = 0; i < repeats; ++i) type(pc, *repeat_.held());
        }
        gamepad_.update(pc.game_port);
        if (ticks_) ticks_->run_due(pc);
    }
    const uint32_t bells = pc.speaker.beep_count();
    if (bells != bells_seen_ && sound_) speaker_.change(steady_ns(), {}, true);
    bells_seen_ = bells;
}

void SdlFront::handle(Pc& pc, const SDL_Event& e) {
    if (e.type == tick_event_) return;  // it woke the program's thread, which runs the tick
    if (replaying_) return handle_in_replay(pc, e);
    switch (e.type) {
        case SDL_QUIT:
            pc.request_close();
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;  // the front makes its own repeat
            const auto mod = static_cast<SDL_Keymod>(e.key.keysym.mod);
            if ((mod & KMOD_ALT) != 0) {
                if (e.key.keysym.scancode == SDL_SCANCODE_RETURN) screen_.toggle_fullscreen();
                break;
            }
            if (const auto key = pc_key_for(e.key.keysym.scancode)) {
                type(pc, *key);
                repeat_.pressed(*key, steady_ns());
            }
            break;
        }
        case SDL_KEYUP:
            if (const auto key = pc_key_for(e.key.keysym.scancode)) repeat_.released(*key);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) repeat_.stop();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                screen_.redraw();
            }
            break;
        default:
            gamepad_.handle(e);
            break;
    }
}

// A replay takes no key into the PC: Esc stops it, Space pauses it and goes on.
void SdlFront::handle_in_replay(Pc& pc, const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        pc.request_close();
    } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        const SDL_Scancode key = e.key.keysym.scancode;
        if ((e.key.keysym.mod & KMOD_ALT) != 0 && key == SDL_SCANCODE_RETURN) screen_.toggle_fullscreen();
        if (key == SDL_SCANCODE_ESCAPE) pc.request_close();
        if (key == SDL_SCANCODE_SPACE) paused_ = !paused_;
    } else if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                             e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        screen_.redraw();
    }
}

// While paused the replay waits for events only; the recorded time it keeps to waits with it.
void SdlFront::stay_paused(Pc& pc) {
    if (!paused_) return;
    const uint64_t since = steady_ns();
    while (paused_ && !pc.close_requested()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kSleepMs)) handle(pc, event);
    }
    replay_origin_steady_ += steady_ns() - since;
}

// The replay has reached the recorded time time_ns: it waits until as much time has passed since its start
// as had passed in the recording.
void SdlFront::replay_time(uint64_t time_ns) {
    if (!paced_by_recording_ || !pc_) return;
    if (!replay_started_) {
        replay_started_ = true;
        replay_origin_ns_ = time_ns;
        replay_origin_steady_ = steady_ns();
        return;
    }
    refresh_if_changed(*pc_);
    sleep_until_event(*pc_, replay_origin_steady_ + (time_ns - replay_origin_ns_));
}

void SdlFront::type(Pc& pc, PcKey key) {
    if (const auto stroke = key_stroke(key, pc_modifiers(SDL_GetModState()))) {
        pc.keyboard.push(*stroke);
        typed_ = true;
    }
}

void SdlFront::compose(Pc& pc) {
    render_screen(pc, image_);
    draw_text_cursor(pc, image_);
}

void SdlFront::refresh_if_changed(Pc& pc) {
    const uint64_t now = steady_ns();
    if (!typed_ && now - last_refresh_check_ns_ < kRefreshCheckNs) return;
    typed_ = false;
    last_refresh_check_ns_ = now;
    screen_source(pc, source_);
    if (source_ == shown_source_) return;
    shown_source_.swap(source_);
    compose(pc);
    if (!same_picture(image_, screen_.shown())) screen_.show(image_);
}

void SdlFront::frame_presented(Pc& pc) {
    const bool in_mission = game_ && game_->shell.in_mission == 1;
    compose(pc);
    if (!in_mission && same_picture(image_, screen_.shown())) {
        waited(pc);  // a screen presented again unchanged: as good as waiting
        return;
    }
    screen_.show(image_);
    screen_source(pc, shown_source_);
    waits_ = 0;
    if (in_mission && options_.fps > 0 && !paced_by_recording_) {
        hold_frame(pc);
    } else {
        pump(pc);
    }
}

// Holds a mission frame on the screen until its time at the chosen pace has passed.
void SdlFront::hold_frame(Pc& pc) {
    const uint64_t period = 1'000'000'000ull / static_cast<uint64_t>(options_.fps);
    frame_deadline_ns_ = next_frame_deadline(frame_deadline_ns_, steady_ns(), period);
    sleep_until_event(pc, frame_deadline_ns_);
}

uint64_t next_frame_deadline(uint64_t previous_ns, uint64_t now_ns, uint64_t period_ns) {
    const uint64_t next = previous_ns + period_ns;
    // A frame that is late by less than a period is shown at once and the pace keeps its step; after a
    // longer gap (the first frame, a pause, a question) the pace starts again from now.
    if (next + period_ns > now_ns && next <= now_ns + period_ns) return next;
    return now_ns + period_ns;
}

void SdlFront::speaker_changed(Pc& pc) {
    if (!sound_) return;
    // The time before the state: of two threads' changes, the later time then carries the newer state.
    const uint64_t now = steady_ns();
    speaker_.change(now, pc.speaker.state());
}

void SdlFront::busy_wait(Pc& pc, uint32_t loop_iterations) {
    if (ticks_) ticks_->run_due(pc);
    if (paced_by_recording_) return;  // the recorded time paces it
    // The time runs on from where the last wait ended, so short waits add up and sleep only when worth it.
    const uint64_t now = steady_ns();
    busy_until_ns_ = std::max(busy_until_ns_, now) + period_machine::busy_wait_ns(loop_iterations);
    if (busy_until_ns_ > now + 1'000'000) sleep_until_event(pc, busy_until_ns_);
}

void SdlFront::take_shot() {
    if (shot_taken_ || !options_.shot) return;
    shot_taken_ = true;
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
