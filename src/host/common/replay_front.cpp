/*
 * Drives the PC from a recording while an inner front does the showing. A counted callback adds
 * one to call_, lets the inner front act, then has apply deliver the recorded events bearing that
 * number, so callbacks must come in the recorded order for the numbers to line up. attach supplies
 * the PC and delivers the events of call 0, so it comes before the others. Following ends for good
 * on a departure from the recording, on a stop by the front or where a cut-off recording runs out;
 * finish turns the state left behind into an exit status.
 */
#include "host/common/replay_front.h"

#include <iostream>

#include "game/game.h"
#include "host/common/period_machine.h"
#include "pc/pc.h"
#include "shell/game_dump.h"

namespace {
constexpr uint64_t kNsPerDay = 86400ull * 1'000'000'000;
}  // namespace

ReplayFront::ReplayFront(Front& inner, const Recording& recording, std::string name, bool verify)
    : inner_(inner),
      recording_(recording),
      name_(std::move(name)),
      verify_(verify),
      cursor_(recording.events()),
      clock_us_(recording.header().start_clock_us) {
    // One event is read ahead: next_ holds the first event not yet delivered, and is meaningful
    // only while has_next_ is true.
    has_next_ = cursor_.next(next_);
    time_ns_ = clock_us_ * 1000;
    first_tick_ = period_machine::ticks_before(time_ns_);
}

std::optional<GameFolders> ReplayFront::prepare(const GameFolders& real, std::vector<std::string>& warnings,
                                                std::string& error) {
    return private_dir_.create(real, recording_.header(), warnings, error);
}

// Before attach only the PC's own start reads the clock: it gets the recorded start-up clock.
uint64_t ReplayFront::time_of_day_us() {
    // These early readings leave call_ alone, so call numbers count from attach onwards.
    if (!pc_) return clock_us_;
    ++call_;
    inner_.time_of_day_us();  // the front takes the call (its window, its pace); its own reading is not used
    // A clock event delivered here replaces clock_us_, which is then the value returned.
    apply(*pc_, Call::kClock);
    return clock_us_;
}

void ReplayFront::keyboard_empty(Pc& pc) {
    ++call_;
    inner_.keyboard_empty(pc);
    apply(pc, Call::kOther);
}

void ReplayFront::frame_presented(Pc& pc) {
    ++call_;
    inner_.frame_presented(pc);
    apply(pc, Call::kOther);
}

void ReplayFront::busy_wait(Pc& pc, uint32_t loop_iterations) {
    ++call_;
    inner_.busy_wait(pc, loop_iterations);
    apply(pc, Call::kOther);
}

void ReplayFront::effect_frame_shown(Pc& pc) {
    ++call_;
    inner_.effect_frame_shown(pc);
    apply(pc, Call::kOther);
}

void ReplayFront::game_paused(Pc& pc, bool paused) {
    ++call_;
    inner_.game_paused(pc, paused);
    apply(pc, Call::kOther);
}

void ReplayFront::mission_frame_done(Pc& pc) {
    ++call_;
    ++frame_;
    // The hash is taken before the inner front and the recorded events of this call can touch the
    // state.
    const uint64_t hash = game_ ? frame_trace_hash(*game_) : 0;
    // Keeps two frames: with capture_frame_ 5, frame 4 goes to fields_before_ and frame 5 to
    // fields_at_. With capture_frame_ 1 there is no earlier frame, and fields_before_ stays empty.
    if (capture_frame_ != 0 && game_ && frame_ + 1 >= capture_frame_ && frame_ <= capture_frame_) {
        TraceFields fields;
        dump_frame_trace(*game_, fields);
        (frame_ == capture_frame_ ? fields_at_ : fields_before_) = std::move(fields.fields);
        if (frame_ == capture_frame_) pc.request_close();
    }
    inner_.mission_frame_done(pc);
    apply(pc, Call::kMissionFrame, hash);
}

void ReplayFront::attach(Game& game) {
    game_ = &game;
    pc_ = &game.pc;
    inner_.attach(game);
    // The inner front is given the starting time here because move_time reports only later ones.
    inner_.replay_time(time_ns_);
    apply(game.pc, Call::kStart);  // what the recorded front set before the program's first call
}

// The events of the call just made, in their order, then what the call itself needed of them.
void ReplayFront::apply(Pc& pc, Call call, uint64_t frame_hash) {
    // A close request counts as the front's unless the recording made it, and must be noticed
    // before the loop below can deliver a recorded one.
    if (following_ && pc.close_requested() && !closed_by_recording_) {
        following_ = false;  // the front stopped the replay (Esc in the window, --max-frames)
        stopped_by_front_ = true;
    }
    bool clock_read = false, frame_hash_read = false;
    while (following_ && has_next_ && next_.call == call_) {
        // Copied because reading ahead overwrites next_.
        const recording::Event e = next_;
        has_next_ = cursor_.next(next_);
        switch (e.kind) {
            case recording::EventKind::kClock:
            case recording::EventKind::kClockAgain:
                if (call != Call::kClock)
                    return leave(pc, "the recording has a clock reading where the program read none");
                clock_read = true;
                // A reading more than half a day below the last one means midnight passed. Going
                // from 86,399,000,000 to 1,000,000 adds a day, so the time still moves on by two
                // seconds; a small step back adds none, and move_time ignores it.
                if (e.clock_us < clock_us_ && clock_us_ - e.clock_us > recording::kUsPerDay / 2) ++days_;
                clock_us_ = e.clock_us;
                move_time(days_ * kNsPerDay + clock_us_ * 1000);
                break;
            case recording::EventKind::kKey:
                if (!pc.keyboard.push(e.key))
                    return leave(pc, "the keyboard buffer is full where the recording typed a key");
                break;
            case recording::EventKind::kTick:
                ++ticks_;
                // The time comes from the tick's absolute number, the count at the start plus the
                // ticks run since, and is set before the PC handles the tick.
                move_time(period_machine::tick_time_ns(first_tick_ + ticks_));
                pc.timer_tick();
                break;
            case recording::EventKind::kStick:
                for (int i = 0; i < 4; ++i) {
                    // Mask bits 0 to 3 say which axes the event sets; the kStickButtons bit says
                    // that it sets the buttons, all four of them.
                    if (e.stick_mask & (1u << i)) pc.game_port.set_axis(i, e.axes[static_cast<size_t>(i)]);
                    if (e.stick_mask & recording::kStickButtons)
                        pc.game_port.set_button(i, (e.buttons >> i) & 1);
                }
                break;
            case recording::EventKind::kClose:
                closed_by_recording_ = true;
                pc.request_close();
                break;
            case recording::EventKind::kFrame:
                if (call != Call::kMissionFrame)
                    return leave(pc, "the recording ends a mission frame where the program did not");
                frame_hash_read = true;
                // Only the first difference is kept, so later frames neither replace it nor warn
                // again.
                if (e.hash != frame_hash && !difference_) {
                    difference_ = Difference{frame_, e.hash, frame_hash};
                    if (verify_) {
                        following_ = false;  // nothing after it can be trusted; the verify run ends here
                        pc.request_close();
                    } else {
                        std::cerr
                            << "aerodrome: " << name_ << ": mission frame " << frame_
                            << " differs from the recording; the replay goes on but may not show what was "
                               "recorded\n";
                    }
                }
                break;
        }
    }
    // The checks below compare the program with the recording, which means nothing once following
    // has ended.
    if (!following_) return;
    if (call == Call::kClock && !clock_read)
        return leave(pc, "the program read the clock where the recording has no reading");
    if (call == Call::kMissionFrame && !frame_hash_read)
        return leave(pc, "a mission frame ended where the recording has none");
    // The call numbered exactly end().calls still belongs to the recording; the next one is beyond
    // it.
    if (recording_.complete() && call_ > recording_.end().calls)
        return leave(pc, "the program went on past the recording's end");
    // Without an end block, the last event is as far as the recording is known to reach. A
    // complete one may run on past its last event, up to its final call.
    if (!has_next_ && !recording_.complete()) {
        following_ = false;  // a cut-off recording: replayed as far as it goes
        cut_off_ = true;
        pc.request_close();
    }
}

// Callers return straight after this, dropping the call's remaining events. With following_ false
// apply does no further checks, so the first reason is the one reported.
void ReplayFront::leave(Pc& pc, const std::string& why) {
    following_ = false;
    left_because_ = why;
    left_at_frame_ = frame_;
    pc.request_close();
}

// Recorded time never runs backwards: an equal or earlier time is dropped without telling the
// inner front.
void ReplayFront::move_time(uint64_t time_ns) {
    if (time_ns <= time_ns_) return;
    time_ns_ = time_ns;
    inner_.replay_time(time_ns);
}

int ReplayFront::finish(Game& game) {
    // The inner front finishes first whatever the outcome, but its status is returned only if none
    // of the cases below applies.
    const int status = inner_.finish(game);
    if (!left_because_.empty()) {
        std::cerr << "aerodrome: " << name_
                  << ": the replay no longer follows the recording after mission frame " << left_at_frame_
                  << " (the front's call " << call_ << "): " << left_because_ << "\n";
        return 1;
    }
    // Nothing is printed here; the caller can read the frame and hashes from first_difference().
    if (difference_ && verify_) return 1;
    if (cut_off_) {
        std::cerr << "aerodrome: " << name_
                  << ": the recording is cut off (its program was stopped before it "
                  << "ended): replayed up to its last event, after mission frame " << frame_ << "\n";
        return 2;
    }
    if (!stopped_by_front_ && recording_.complete() && call_ < recording_.end().calls) {
        std::cerr << "aerodrome: " << name_
                  << ": the program ended before the recording did (after mission frame " << frame_ << ")\n";
        return 1;
    }
    return status;
}

// Tries each field as the sole cause: one_field_difference gives the change to field i that would
// account for both hashes, and the first field with a plausible, nonzero change is named.
// Otherwise the captured fields of the two frames are compared.
std::string explain_difference(const ReplayFront::Difference& d, const std::vector<TraceField>& at,
                               const std::vector<TraceField>& before) {
    for (size_t i = 0; i < at.size(); ++i) {
        const TraceField& f = at[i];
        const int64_t change = StateHash::one_field_difference(d.recorded, d.replayed, i);
        // A change that keeps the value within its type; another field's solution is a number far outside.
        if (change == 0 || change < f.low - f.value || change > f.high - f.value) continue;
        return "its first differing field is " + f.name + ": " + std::to_string(f.value) +
               " in this replay, " + std::to_string(f.value + change) + " in the recording";
    }
    std::string text = "more than one field of its trace differs, so the hash cannot name one";
    // Fields are paired by index, so lists of unequal length, such as an empty one before frame 1,
    // cannot be compared.
    if (before.size() != at.size()) return text;
    std::string changed;
    int listed = 0;
    // At most eight changed fields are listed, to keep the message short.
    for (size_t i = 0; i < at.size() && listed < 8; ++i) {
        if (at[i].value == before[i].value) continue;
        changed += (listed++ ? ", " : "") + at[i].name + " " + std::to_string(before[i].value) + " -> " +
                   std::to_string(at[i].value);
    }
    if (!changed.empty()) text += "; the fields this replay changed in that frame begin with " + changed;
    return text;
}
