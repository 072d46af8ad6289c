// The front with no window and no sound device, for tests, tools and benchmarks: a virtual clock, an
// input script, and captures (PNG, WAV, state dumps, a per-frame trace, a film). The same options, script
// and clock give the same outputs byte for byte. In a replay (options.replay) it takes neither script nor
// clock of its own: the replay hands the PC the recorded input and the time (replay_time).
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/common/front.h"
#include "host/common/options.h"
#include "host/common/speaker_synth.h"
#include "host/headless/film_writer.h"
#include "host/headless/script.h"

class Pc;

class HeadlessFront : public Front {
  public:
    // The virtual clock moves on this much at every clock read and every presented frame, so that a wait of
    // eight seconds costs 800 reads and a mission frame takes a tenth of a second, as at the default pace.
    static constexpr uint64_t kClockReadStepNs = 10'000'000;
    static constexpr uint64_t kFrameStepNs = 100'000'000;
    // Empty keyboard reads in a row, with no frame presented, after which the program is taken to be waiting
    // for a key that the script will never type.
    static constexpr int kIdleReadsBeforeStop = 1000;
    static constexpr int kWavSampleRate = 44100;

    // Reads the script and opens the trace; on a mistake returns nothing with the message in `error`.
    static std::unique_ptr<HeadlessFront> create(const Options& options, std::string& error);
    HeadlessFront(const Options& options, Script script);

    uint64_t time_of_day_us() override;
    void keyboard_empty(Pc& pc) override;
    void frame_presented(Pc& pc) override;
    void speaker_changed(Pc& pc) override;
    void busy_wait(Pc& pc, uint32_t loop_iterations) override;
    void mission_frame_done(Pc& pc) override;

    void attach(Game& game) override;
    void replay_time(uint64_t time_ns) override;
    void stopping(Game& game) override;
    int finish(Game& game) override;

    uint64_t mission_frame() const { return mission_frame_; }
    uint64_t frames_presented() const { return frames_presented_; }
    uint64_t elapsed_ns() const { return now_ns_ - start_ns_; }

  protected:
    // A script's or the end's shot of the visible page (a PNG file here).
    virtual bool write_shot(const std::filesystem::path& file);

  private:
    void advance(uint64_t ns);
    void begin_mission_frame(Pc& pc);
    std::span<const size_t> events_of_frame(uint64_t frame) const;  // frame events beginning in `frame`
    bool run_steps(Pc& pc);                                         // true when it typed a key or quit
    void apply_input(Pc& pc, const ScriptStep& step);
    void note_bell(Pc& pc);
    bool write_dump(const std::filesystem::path& file);
    void capture_at_end();
    bool script_finished() const;
    std::vector<int16_t> render_sound() const;

    Options options_;
    Script script_;
    std::ofstream trace_;
    Game* game_ = nullptr;
    Pc* pc_ = nullptr;

    uint64_t start_ns_;
    uint64_t now_ns_;
    uint64_t ticks_done_;
    bool clock_read_last_ = false;
    bool replaying_ = false;

    size_t step_ = 0;       // the next step
    size_t key_index_ = 0;  // within a type step
    std::vector<bool> event_done_;
    std::vector<size_t> events_by_frame_;   // frame events by their frame, in the script's order within one
    std::vector<size_t> holding_;           // holds begun and not over, in the script's order
    std::vector<size_t> frame_events_now_;  // this frame's, kept to be reused
    bool quit_ = false;
    int idle_reads_ = 0;
    uint64_t mission_frame_ = 0;
    uint64_t last_frame_count_ = 0;
    uint64_t frames_presented_ = 0;
    uint32_t bells_seen_ = 0;
    bool captured_ = false;
    bool failed_ = false;  // an output could not be written

    bool keep_sound_ = false;
    std::vector<SpeakerChange> sound_;
    FilmWriter film_;
};
