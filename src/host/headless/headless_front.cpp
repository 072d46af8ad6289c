/*
 * Drives the game without a display by answering its callbacks from a virtual clock and a script.
 * Clock reads, presented frames and busy waits move the clock through advance, which runs the
 * timer ticks that fall due and extends the film. Script input enters at empty keyboard reads,
 * either as events tied to a mission frame or as steps taken in sequence, while mission_frame_done
 * makes the captures tied to that frame. attach comes before the run, as the callbacks work on the
 * machine it stores; finish writes the remaining outputs and gives the exit code.
 */
#include "host/headless/headless_front.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <numeric>

#include "game/game.h"
#include "host/common/period_machine.h"
#include "host/common/screen_image.h"
#include "host/common/screen_shot.h"
#include "host/headless/wav_writer.h"
#include "shell/game_dump.h"
#include "shell/state_dump.h"

namespace {
constexpr uint64_t kNsPerDay = 86400ull * 1'000'000'000;

std::string state_json(const Game& game) {
    StateDump dump;
    dump_game(game, dump);
    return dump.json();
}

std::string trace_json(const Game& game) {
    StateDump dump;
    dump_frame_trace(game, dump);
    return dump.json();
}
}  // namespace

std::unique_ptr<HeadlessFront> HeadlessFront::create(const Options& options, std::string& error) {
    Script script;
    if (options.script && !load_script(*options.script, script, error)) return nullptr;
    auto front = std::make_unique<HeadlessFront>(options, std::move(script));
    if (options.film) {
        // The virtual clock moves a frame at each presented frame: the film shows each once, unless --fps
        // (or the pace of a replayed recording) says otherwise.
        const int fps = options.fps.value_or(static_cast<int>(1'000'000'000 / kFrameStepNs));
        // Film and sound both count from start_ns_, which keeps them in step.
        if (!front->film_.open(*options.film, options.film_scale, fps, front->start_ns_, error))
            return nullptr;
    }
    if (options.trace) {
        // Without the option the stream stays closed, and is_open() later tells whether a trace is
        // wanted.
        front->trace_.open(*options.trace, std::ios::binary | std::ios::trunc);
        if (!front->trace_) {
            error = options.trace->string() + ": cannot write the trace file";
            return nullptr;
        }
    }
    return front;
}

// start_ns_ is declared before now_ns_ and ticks_done_, which are computed from it. Counting the
// ticks before the start as done keeps a late starting clock from firing a backlog of them.
HeadlessFront::HeadlessFront(const Options& options, Script script)
    : options_(options),
      script_(std::move(script)),
      start_ns_(options.clock_us * 1000),
      now_ns_(start_ns_),
      ticks_done_(period_machine::ticks_before(start_ns_)),
      replaying_(options.replay.has_value()),
      keep_sound_(options.wav || options.film) {
    event_done_.assign(script_.frame_events.size(), false);
    // Holds indices into the script's events, sorted by frame; the stable sort keeps script order
    // within a frame. Events for frames 5, 2, 5 give 1, 0, 2.
    events_by_frame_.resize(script_.frame_events.size());
    std::iota(events_by_frame_.begin(), events_by_frame_.end(), size_t{0});
    std::stable_sort(events_by_frame_.begin(), events_by_frame_.end(), [&](size_t a, size_t b) {
        return script_.frame_events[a].frame < script_.frame_events[b].frame;
    });
}

// Finds the run of equal frames by binary search, empty if there is none. The result is a view
// into events_by_frame_, which does not change after construction, and its indices ascend, as the
// merge in begin_mission_frame requires.
std::span<const size_t> HeadlessFront::events_of_frame(uint64_t frame) const {
    const auto frame_of = [&](size_t event) { return script_.frame_events[event].frame; };
    const auto from = std::lower_bound(events_by_frame_.begin(), events_by_frame_.end(), frame,
                                       [&](size_t event, uint64_t f) { return frame_of(event) < f; });
    const auto to = std::upper_bound(from, events_by_frame_.end(), frame,
                                     [&](uint64_t f, size_t event) { return f < frame_of(event); });
    return {events_by_frame_.data() + (from - events_by_frame_.begin()), static_cast<size_t>(to - from)};
}

void HeadlessFront::attach(Game& game) {
    game_ = &game;
    pc_ = &game.pc;
    // A limit of 0 would otherwise be noticed only after the first frame was presented; a negative
    // limit means none.
    if (options_.max_frames == 0) pc_->request_close();
}

void HeadlessFront::advance(uint64_t ns) {
    // In a replay only replay_time moves the clock.
    if (replaying_) return;
    const uint64_t target = now_ns_ + ns;
    // The film goes first, so frames up to the target show the screen as it was before the ticks
    // run.
    if (film_.is_open()) film_.advance(*pc_, target);
    // Each tick runs at its own moment, so the speaker changes it makes carry their true times.
    while (period_machine::tick_time_ns(ticks_done_ + 1) <= target) {
        ++ticks_done_;
        // The maximum keeps the clock from stepping back, so the recorded sound changes stay in
        // time order.
        now_ns_ = std::max(now_ns_, period_machine::tick_time_ns(ticks_done_));
        pc_->timer_tick();
    }
    now_ns_ = target;
}

uint64_t HeadlessFront::time_of_day_us() {
    // Taken before the clock moves, so the first read returns the start time itself.
    const uint64_t now = now_ns_;
    if (pc_) advance(kClockReadStepNs);
    clock_read_last_ = true;
    // Wraps at midnight: 86,400.5 seconds read as 500,000 microseconds.
    return now % kNsPerDay / 1000;
}

void HeadlessFront::replay_time(uint64_t time_ns) {
    // A time that is not later is ignored. No timer tick is run from here.
    if (time_ns <= now_ns_) return;
    if (film_.is_open() && pc_) film_.advance(*pc_, time_ns);
    now_ns_ = time_ns;
}

void HeadlessFront::keyboard_empty(Pc& pc) {
    // The flag is used up at once, so only the first empty key read after a clock read can begin a
    // mission frame.
    const bool after_clock_read = clock_read_last_;
    clock_read_last_ = false;
    if (pc.close_requested()) return;
    // Comes before the replay check, so that bells are recorded in replays too.
    note_bell(pc);
    if (replaying_) return;
    // A mission frame begins with a clock read and then the frame's key read, with a new frame count (or
    // the count 1 of a mission's first frame, which a mission that ended in its own first frame also left).
    if (game_ && game_->shell.in_mission == 1 && after_clock_read &&
        (game_->shell.frame_count != last_frame_count_ || game_->shell.frame_count == 1)) {
        last_frame_count_ = game_->shell.frame_count;
        begin_mission_frame(pc);
        // If the frame's events supplied a key, the sequential steps wait for a later read;
        // otherwise they get their turn now.
        if (!pc.keyboard.empty()) {
            idle_reads_ = 0;
            return;
        }
    }
    if (run_steps(pc)) {
        idle_reads_ = 0;
        return;
    }
    if (++idle_reads_ >= kIdleReadsBeforeStop) pc.request_close();  // waiting for a key nobody will type
}

// The frame's own events and the holds begun before it, in the script's order.
void HeadlessFront::begin_mission_frame(Pc& pc) {
    // Raised before the lookup, so the script's first mission frame is 1.
    ++mission_frame_;
    const std::span<const size_t> beginning = events_of_frame(mission_frame_);
    std::vector<size_t>& now = frame_events_now_;
    now.clear();
    // Both lists ascend by script index, and so does the merged one. holding_ is then refilled in
    // that same order, ready for the next merge.
    std::merge(holding_.begin(), holding_.end(), beginning.begin(), beginning.end(), std::back_inserter(now));
    holding_.clear();
    // Shot, dump and quit events are left undone here for mission_frame_done, so that they act on
    // the completed frame.
    for (const size_t i : now) {
        const ScriptStep& e = script_.frame_events[i];
        if (event_done_[i]) continue;
        if (e.command == ScriptCommand::Hold) {
            pc.keyboard.push(e.keys[0]);
            // A hold over frames 3 to 5 pushes its key once in each of the three and is done at 5;
            // after 3 and 4 it goes back into holding_.
            event_done_[i] = mission_frame_ >= e.last_frame;
            if (!event_done_[i]) holding_.push_back(i);
        } else if (e.command != ScriptCommand::Shot && e.command != ScriptCommand::Dump &&
                   e.command != ScriptCommand::Quit) {
            apply_input(pc, e);
            event_done_[i] = true;
        }
    }
}

void HeadlessFront::apply_input(Pc& pc, const ScriptStep& step) {
    switch (step.command) {
        case ScriptCommand::Press:
            for (const KeyStroke& k : step.keys) pc.keyboard.push(k);
            break;
        case ScriptCommand::Stick:
            // The script gives the stick in percent, so 50 is passed on as 0.5.
            pc.game_port.set_axis(0, period_machine::stick_reading(step.stick_x / 100.0));
            pc.game_port.set_axis(1, period_machine::stick_reading(step.stick_y / 100.0));
            break;
        case ScriptCommand::StickOff:
            pc.game_port.set_axis(0, 0);
            pc.game_port.set_axis(1, 0);
            break;
        case ScriptCommand::Button:
            // Buttons count from 1 in the script and from 0 at the port.
            pc.game_port.set_button(step.button - 1, step.button_down);
            break;
        default:
            break;
    }
}

// Carries on from step_ until a key is typed, a wait is not yet met, or the script quits or runs
// out. Shots, dumps and direct input do not end the loop.
bool HeadlessFront::run_steps(Pc& pc) {
    while (step_ < script_.steps.size()) {
        const ScriptStep& s = script_.steps[step_];
        switch (s.command) {
            case ScriptCommand::Type:
                // One key for each call: "AB" takes two, the first leaving key_index_ at 1, the
                // second resetting it and moving on. A step without keys is passed over.
                if (key_index_ < s.keys.size()) {
                    pc.keyboard.push(s.keys[key_index_++]);
                    if (key_index_ == s.keys.size()) {
                        key_index_ = 0;
                        ++step_;
                    }
                    return true;
                }
                break;
            case ScriptCommand::Wait:
                // step_ stays put, so the same wait is tested again at the next call.
                if (mission_frame_ < s.frame) return false;
                break;
            case ScriptCommand::Shot:
                // A failed capture does not stop the script; it shows in the exit code.
                if (!write_shot(s.file)) failed_ = true;
                break;
            case ScriptCommand::Dump:
                if (!write_dump(s.file)) failed_ = true;
                break;
            case ScriptCommand::Quit:
                ++step_;
                quit_ = true;
                pc.request_close();
                return true;
            default:
                apply_input(pc, s);
                break;
        }
        ++step_;
    }
    return false;
}

void HeadlessFront::frame_presented(Pc&) {
    ++frames_presented_;
    idle_reads_ = 0;
    clock_read_last_ = false;
    advance(kFrameStepNs);
    // The sign is tested first, because a negative limit cast to unsigned would be huge.
    if (options_.max_frames >= 0 && frames_presented_ >= static_cast<uint64_t>(options_.max_frames)) {
        pc_->request_close();
    }
}

void HeadlessFront::mission_frame_done(Pc& pc) {
    idle_reads_ = 0;
    clock_read_last_ = false;
    // Keeps the count as the frame left it, so a later clock and key read with the same count, if
    // not 1, does not begin another frame.
    if (game_) last_frame_count_ = game_->shell.frame_count;
    if (trace_.is_open() && game_) trace_ << trace_json(*game_) << '\n';
    // Input events already handled are marked done; any other kind is skipped without being
    // marked, so it still counts as not reached.
    for (const size_t i : events_of_frame(mission_frame_)) {
        const ScriptStep& e = script_.frame_events[i];
        if (event_done_[i]) continue;
        if (e.command == ScriptCommand::Shot) {
            if (!write_shot(e.file)) failed_ = true;
        } else if (e.command == ScriptCommand::Dump) {
            if (!write_dump(e.file)) failed_ = true;
        } else if (e.command == ScriptCommand::Quit) {
            quit_ = true;
            pc.request_close();
        } else {
            continue;
        }
        event_done_[i] = true;
    }
}

void HeadlessFront::speaker_changed(Pc& pc) {
    if (keep_sound_) sound_.push_back({now_ns_ - start_ns_, pc.speaker.state(), false});
}

void HeadlessFront::note_bell(Pc& pc) {
    const uint32_t bells = pc.speaker.beep_count();
    // A bell shows only as a changed count, so it gets the time of the key read that noticed it,
    // and several since the last look make one entry.
    if (bells != bells_seen_ && keep_sound_) sound_.push_back({now_ns_ - start_ns_, {}, true});
    bells_seen_ = bells;
}

void HeadlessFront::busy_wait(Pc&, uint32_t loop_iterations) {
    // A key read after a wait no longer directly follows a clock read, so it must not begin a
    // mission frame.
    clock_read_last_ = false;
    advance(period_machine::busy_wait_ns(loop_iterations));
}

bool HeadlessFront::write_shot(const std::filesystem::path& file) {
    ScreenImage screen;
    render_screen(*pc_, screen);
    if (write_screen_png(file, screen)) return true;
    std::cerr << "aerodrome: cannot write the screenshot " << file.string() << "\n";
    return false;
}

bool HeadlessFront::write_dump(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Flushing inside the test catches errors that would otherwise surface only when the stream is
    // destroyed, unseen.
    if (out << state_json(*game_) << '\n' && out.flush()) return true;
    std::cerr << "aerodrome: cannot write the state dump " << file.string() << "\n";
    return false;
}

void HeadlessFront::capture_at_end() {
    // Both stopping and finish come here; the first call captures, and the second must not
    // overwrite that with a later state.
    if (captured_) return;
    captured_ = true;
    if (options_.shot && !write_shot(*options_.shot)) failed_ = true;
    if (options_.dump && !write_dump(*options_.dump)) failed_ = true;
}

void HeadlessFront::stopping(Game&) {
    capture_at_end();
}

bool HeadlessFront::script_finished() const {
    // A quit counts as finished even if steps or events remain.
    if (quit_) return true;
    if (step_ < script_.steps.size()) return false;
    for (const bool done : event_done_) {
        if (!done) return false;
    }
    return true;
}

std::vector<int16_t> HeadlessFront::render_sound() const {
    SpeakerSynth synth(kWavSampleRate);
    const uint64_t length_ns = now_ns_ - start_ns_;
    // Whole samples only: 0.1 seconds give 4410.
    const auto total = static_cast<size_t>(length_ns * kWavSampleRate / 1'000'000'000);
    std::vector<int16_t> samples(total);
    constexpr size_t kChunk = 4096;
    size_t next_change = 0;
    for (size_t at = 0; at < total; at += kChunk) {
        const size_t n = std::min(kChunk, total - at);
        // Each chunk is given the changes before its end, then rendered. The first 4096 samples
        // end at 92,879,818 ns, so a change at 100 ms waits for the second chunk. This relies on
        // sound_ being in time order.
        const uint64_t chunk_end = (at + n) * 1'000'000'000ull / kWavSampleRate;
        while (next_change < sound_.size() && sound_[next_change].time_ns < chunk_end)
            synth.add(sound_[next_change++]);
        synth.render(&samples[at], n);
    }
    return samples;
}

int HeadlessFront::finish(Game&) {
    capture_at_end();
    // Rendered once and shared by the sound file and the film; empty if neither was asked for.
    const std::vector<int16_t> sound = keep_sound_ ? render_sound() : std::vector<int16_t>{};
    if (options_.wav && !write_wav(*options_.wav, sound, kWavSampleRate)) {
        std::cerr << "aerodrome: cannot write the sound file " << options_.wav->string() << "\n";
        failed_ = true;
    }
    std::string film_error;
    if (film_.is_open() && pc_ && !film_.finish(*pc_, now_ns_, sound, kWavSampleRate, film_error)) {
        std::cerr << "aerodrome: " << film_error << "\n";
        failed_ = true;
    }
    // Buffered trace lines may fail only now, so the flush decides whether the file was written.
    if (trace_.is_open() && !trace_.flush()) {
        std::cerr << "aerodrome: cannot write the trace file " << options_.trace->string() << "\n";
        failed_ = true;
    }
    if (!script_finished()) {
        std::cerr << "aerodrome: the program ended before the script did: ";
        // Names just the first thing missed: the step at which the sequence stopped, or else the
        // first undone frame event in script order.
        if (step_ < script_.steps.size()) {
            std::cerr << script_place(script_, script_.steps[step_]) << " was not reached";
        } else {
            for (size_t i = 0; i < event_done_.size(); ++i) {
                if (event_done_[i]) continue;
                std::cerr << script_place(script_, script_.frame_events[i]) << " (mission frame "
                          << script_.frame_events[i].frame << ") was not reached";
                break;
            }
        }
        std::cerr << " (" << mission_frame_ << " mission frames ran)\n";
        return 1;
    }
    return failed_ ? 1 : 0;
}
