#include "host/common/recording_front.h"

#include <iostream>

#include "game/game.h"
#include "host/common/game_files.h"
#include "host/common/local_time.h"
#include "host/common/steady_time.h"
#include "pc/pc.h"
#include "shell/game_dump.h"

namespace {

constexpr uint64_t kFlushEveryNs = 1'000'000'000;

}  // namespace

RecordingFront::RecordingFront(Front& inner, std::filesystem::path file, Session session)
    : inner_(inner), file_(std::move(file)), session_(std::move(session)) {}

// Before attach only the PC's own start reads the clock: that reading is the header's start-up clock.
uint64_t RecordingFront::time_of_day_us() {
    if (!pc_) return start_clock_us_ = inner_.time_of_day_us();
    ++call_;
    const uint64_t now = inner_.time_of_day_us();
    writer_.clock(call_, now);
    after_call(*pc_);
    return now;
}

void RecordingFront::keyboard_empty(Pc& pc) {
    ++call_;
    inner_.keyboard_empty(pc);
    after_call(pc);
    flush_now_and_then();
}

void RecordingFront::frame_presented(Pc& pc) {
    ++call_;
    inner_.frame_presented(pc);
    after_call(pc);
}

void RecordingFront::busy_wait(Pc& pc, uint32_t loop_iterations) {
    ++call_;
    inner_.busy_wait(pc, loop_iterations);
    after_call(pc);
}

void RecordingFront::effect_frame_shown(Pc& pc) {
    ++call_;
    inner_.effect_frame_shown(pc);
    after_call(pc);
}

void RecordingFront::game_paused(Pc& pc, bool paused) {
    ++call_;
    inner_.game_paused(pc, paused);
    after_call(pc);
}

// The hash is of the state the frame left, before the front does anything in the call.
void RecordingFront::mission_frame_done(Pc& pc) {
    ++call_;
    if (game_) {
        writer_.frame(call_, frame_trace_hash(*game_));
        ++mission_frames_;
    }
    inner_.mission_frame_done(pc);
    after_call(pc);
    flush_now_and_then();
}

// The front attaches first: a replay being rehashed puts its private copy of the files in place, and what
// the front sets as it starts (the joystick) is recorded as call 0.
void RecordingFront::attach(Game& game) {
    game_ = &game;
    pc_ = &game.pc;
    tick_count_seen_ = game.pc.bios_tick_count();
    inner_.attach(game);
    recording::Header header;
    header.front = session_.front;
    header.fps = session_.fps;
    header.start_clock_us = start_clock_us_;
    header.made = session_.made.empty() ? local_time_text() : session_.made;
    header.note = session_.note;
    gather_game_files(game.pc.files, header);
    std::string error;
    if (!writer_.start(file_, header, error)) report_failure(error);
    after_call(game.pc);
    last_flush_ns_ = steady_ns();
}

// Whatever the front handed the PC during the call just made: keys pushed into the buffer, ticks run,
// the game port set, the program told to stop.
void RecordingFront::after_call(Pc& pc) {
    const uint32_t pushes = pc.keyboard.push_count();
    for (; pushes_seen_ != pushes; ++pushes_seen_) writer_.key(call_, pc.keyboard.pushed_key(pushes_seen_));

    const uint32_t count = pc.bios_tick_count();
    uint32_t ticks =
        count >= tick_count_seen_ ? count - tick_count_seen_ : count + Pc::kTicksPerDay - tick_count_seen_;
    tick_count_seen_ = count;
    for (; ticks > 0; --ticks) writer_.tick(call_);

    uint8_t mask = 0, buttons = 0;
    std::array<uint16_t, 4> axes{};
    for (int i = 0; i < 4; ++i) {
        const auto u = static_cast<size_t>(i);
        axes[u] = pc.game_port.axis(i);
        if (axes[u] != axes_[u]) mask |= static_cast<uint8_t>(1u << i);
        if (pc.game_port.pressed(i)) buttons |= static_cast<uint8_t>(1u << i);
    }
    if (buttons != buttons_) mask |= recording::kStickButtons;
    if (mask) {
        writer_.stick(call_, mask, axes, buttons);
        axes_ = axes;
        buttons_ = buttons;
    }

    if (!close_seen_ && pc.close_requested()) {
        close_seen_ = true;
        writer_.close_requested(call_);
    }
    if (!failed_ && !writer_.failure().empty()) report_failure(writer_.failure());
}

// Appends what has gathered about once a second, so that a killed program loses at most that much.
void RecordingFront::flush_now_and_then() {
    const uint64_t now = steady_ns();
    if (now - last_flush_ns_ < kFlushEveryNs) return;
    last_flush_ns_ = now;
    writer_.flush();
}

void RecordingFront::report_failure(const std::string& why) {
    failed_ = true;
    std::cerr << "aerodrome: " << why << "; the game goes on without recording\n";
}

int RecordingFront::finish(Game& game) {
    const int status = inner_.finish(game);
    std::string error;
    if (writer_.started() && !writer_.finish({call_, mission_frames_}, error)) report_failure(error);
    return status;
}
