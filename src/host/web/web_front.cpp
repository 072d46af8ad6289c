#include "host/web/web_front.h"

#include <algorithm>

#include "game/game.h"
#include "host/common/frame_pace.h"
#include "host/common/period_machine.h"
#include "host/common/settings.h"
#include "host/common/steady_time.h"
#include "host/web/web_gamepad.h"
#include "host/web/web_keys.h"
#include "pc/pc.h"

// In web_library.js.
extern "C" void aero_web_toggle_fullscreen();

namespace {
constexpr uint64_t kNsPerDay = 86400ull * 1'000'000'000;
constexpr uint64_t kMs = 1'000'000;
constexpr uint8_t kEnterScan = 0x1C;
}  // namespace

std::unique_ptr<WebFront> WebFront::create(const Options& options, std::string& error) {
    auto front = std::make_unique<WebFront>(options);
    if (!front->page_.install_starting_files(error)) return nullptr;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, front.get(), EM_TRUE, &WebFront::on_key);
    emscripten_set_keyup_callback(window, front.get(), EM_TRUE, &WebFront::on_key);
    emscripten_set_blur_callback(window, front.get(), EM_TRUE, &WebFront::on_blur);
    return front;
}

WebFront::WebFront(const Options& options)
    : options_(options), page_(options.dir.value_or(std::filesystem::current_path())) {}

WebFront::~WebFront() {
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(window, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(window, nullptr, EM_TRUE, nullptr);
}

void WebFront::attach(Game& game) {
    game_ = &game;
    pc_ = &game.pc;
    ticks_done_ = period_machine::ticks_before(clock_.now_ns());
    update_gamepad(pc_->game_port);
    compose(*pc_);
    show();
    watch_.mark_shown(*pc_);
}

uint64_t WebFront::time_of_day_us() {
    if (pc_) waited(*pc_);
    return clock_.now_ns() % kNsPerDay / 1000;
}

void WebFront::keyboard_empty(Pc& pc) {
    waited(pc);
}

EM_BOOL WebFront::on_key(int event_type, const EmscriptenKeyboardEvent* event, void* self) {
    return static_cast<WebFront*>(self)->key(event_type, *event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebFront::on_blur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebFront*>(self)->repeat_.stop();
    return EM_FALSE;
}

// True when the browser is to do nothing more with the key.
bool WebFront::key(int event_type, const EmscriptenKeyboardEvent& e) {
    const auto pc_key = pc_key_for_code(e.code);
    modifiers_ = pc_modifiers(e.code, e.key, e.shiftKey != 0, e.ctrlKey != 0, modifiers_);
    if (event_type == EMSCRIPTEN_EVENT_KEYUP) {
        if (pc_key) repeat_.released(*pc_key);
        return false;
    }
    if (e.altKey) {  // Alt+Enter is the page's own; other Alt keys are the browser's
        if (!pc_key || pc_key->scan != kEnterScan) return false;
        aero_web_toggle_fullscreen();
        return true;
    }
    if (!pc_key || e.metaKey) return false;
    if (!e.repeat) {  // the front makes its own repeat
        type(PcKeyPress{*pc_key});
        repeat_.pressed(PcKeyPress{*pc_key}, steady_ns());
    }
    return !e.ctrlKey;  // the browser keeps its Ctrl shortcuts; the game sees the key too
}

void WebFront::type(PcKeyPress key) {
    if (!pc_) return;
    if (const auto stroke = key_stroke(key.key, modifiers_)) {
        pc_->keyboard.push(*stroke);
        typed_ = true;
    }
}

// The program read an empty keyboard or the clock: a program that keeps doing only that is waiting, and
// the front sleeps between its reads.
void WebFront::waited(Pc& pc) {
    show_pending();
    if (++waits_ < kWaitsBeforeSleeping) {
        pump(pc);
        page_.take_turn_if_due(steady_ns());
        return;
    }
    refresh_if_changed(pc);
    sleep_until(pc, steady_ns() + kSleepMs * kMs);
}

// The browser runs in the meantime: keys typed then reach the keyboard buffer. A key repeat falling due
// ends a sleep early to type it.
void WebFront::sleep_until(Pc& pc, uint64_t deadline_ns) {
    for (;;) {
        pump(pc);
        const uint64_t now = steady_ns();
        if (pc.close_requested() || now >= deadline_ns) break;
        uint64_t until = deadline_ns;
        if (const auto repeat = repeat_.next_ns()) until = std::max(now, std::min(until, *repeat));
        page_.sleep_ms(static_cast<int>((until - now + kMs - 1) / kMs));
    }
}

void WebFront::pump(Pc& pc) {
    const uint64_t now = steady_ns();
    run_ticks(pc, now);
    for (int i = repeat_.due(now); i > 0; --i) type(*repeat_.held());
    update_gamepad(pc.game_port);
    const uint32_t bells = pc.speaker.beep_count();
    if (bells != bells_seen_) speaker_.change(now, {}, true);
    bells_seen_ = bells;
    speaker_.play_until(now, pc.speaker.state());
    page_.save_changed_files(now);
}

// The ticks that fell due by now, each at its own time, so that the speaker changes they make carry it.
void WebFront::run_ticks(Pc& pc, uint64_t now_ns) {
    const uint64_t now = clock_.now_ns();
    const uint64_t due = period_machine::ticks_before(now);
    if (due > ticks_done_ + kTicksBehindLimit) ticks_done_ = due - 1;
    while (ticks_done_ < due) {
        ++ticks_done_;
        running_tick_ns_ = now_ns - (now - std::min(now, period_machine::tick_time_ns(ticks_done_)));
        pc.timer_tick();
    }
    running_tick_ns_ = 0;
}

uint64_t WebFront::sound_time_ns() const {
    return running_tick_ns_ != 0 ? running_tick_ns_ : steady_ns();
}

void WebFront::compose(Pc& pc) {
    render_screen(pc, image_);
    draw_text_cursor(pc, image_);
}

void WebFront::show() {
    shown_ = image_;
    page_.show(shown_);
}

void WebFront::show_pending() {
    if (!pending_) return;
    pending_ = false;
    show();
}

void WebFront::refresh_if_changed(Pc& pc) {
    const uint64_t now = steady_ns();
    if (!typed_ && now - last_refresh_check_ns_ < kRefreshCheckNs) return;
    typed_ = false;
    last_refresh_check_ns_ = now;
    if (!watch_.changed(pc)) return;
    compose(pc);
    pending_ = !same_picture(image_, shown_);
    show_pending();
}

// A presentation is shown at once, or, for a mission frame, at its due time at the end of the frame (or at
// the next wait, for a question drawn in flight).
void WebFront::frame_presented(Pc& pc) {
    const bool in_mission = game_ && game_->shell.in_mission == 1;
    compose(pc);
    watch_.mark_shown(pc);
    pending_ = !same_picture(image_, shown_);
    if (!pending_) {
        if (!in_mission) waited(pc);  // a screen presented again unchanged: as good as waiting
        return;
    }
    waits_ = 0;
    if (in_mission) return;
    show_pending();
    pump(pc);
    page_.take_turn_if_due(steady_ns());
}

// The frame loop's own end of frame.
void WebFront::mission_frame_done(Pc& pc) {
    compose(pc);  // the mission-over banner is written after the frame's presentation
    watch_.mark_shown(pc);
    pending_ = !same_picture(image_, shown_);
    const int fps = options_.fps.value_or(Settings::kDefaultFps);
    if (fps > 0) {
        const uint64_t period = 1'000'000'000ull / static_cast<uint64_t>(fps);
        frame_due_ns_ = next_frame_due(frame_due_ns_, steady_ns(), period);
        sleep_until(pc, frame_due_ns_);
    }
    show_pending();
    waits_ = 0;
    pump(pc);
    page_.take_turn_if_due(steady_ns());
}

// Each flash of the crash stays on the canvas for its step whatever the mission's pace.
void WebFront::effect_frame_shown(Pc& pc) {
    show_pending();
    effect_end_ns_ = next_effect_end(effect_end_ns_, steady_ns());
    sleep_until(pc, effect_end_ns_);
}

void WebFront::speaker_changed(Pc& pc) {
    speaker_.change(sound_time_ns(), pc.speaker.state());
}

void WebFront::busy_wait(Pc& pc, uint32_t loop_iterations) {
    // The time runs on from where the last wait was to end, so that the browser's late wake-ups do not add
    // up over the crash noise's many pauses; after a longer gap it starts from now. Only a wait long enough
    // to sleep lets the browser and the ticks run: the joystick's short settling waits come with
    // interrupts off.
    const uint64_t now = steady_ns();
    const uint64_t wait = period_machine::busy_wait_ns(loop_iterations);
    if (busy_until_ns_ + kBusyWaitSlackNs < now) busy_until_ns_ = now;
    busy_until_ns_ += wait;
    if (wait >= kMs) sleep_until(pc, busy_until_ns_);
}

int WebFront::finish(Game&) {
    return 0;
}
