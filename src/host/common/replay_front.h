// The replay: a front that stands between the PC and the front that shows the program, and hands the PC,
// call by call, what the recording says the recorded front handed it (the clock readings, the keys, the
// timer ticks, the game port's settings, the request to stop). The shown front takes nothing of its own
// into the PC. At every mission frame the traced state's hash is compared with the recorded one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/front.h"
#include "host/common/game_files.h"
#include "host/common/recording_reader.h"
#include "shell/state_hash.h"

class ReplayFront : public Front {
  public:
    // verify: stop at the first frame that differs (a replay to watch warns once and goes on).
    ReplayFront(Front& inner, const Recording& recording, std::string name, bool verify);

    // The private copy of the recorded list files, made before the program starts, and the folders the
    // replay's PC is to use (the picture files as `real` finds them); `warnings` names picture files missing
    // now or missing then.
    std::optional<GameFolders> prepare(const GameFolders& real, std::vector<std::string>& warnings,
                                       std::string& error);
    // For the run that names the differing field: keep the traced fields of this mission frame and of the
    // one before it, and stop after it.
    void capture_fields_at(uint64_t frame) { capture_frame_ = frame; }

    uint64_t time_of_day_us() override;
    void keyboard_empty(Pc& pc) override;
    void frame_presented(Pc& pc) override;
    void speaker_changed(Pc& pc) override { inner_.speaker_changed(pc); }
    void busy_wait(Pc& pc, uint32_t loop_iterations) override;
    void mission_frame_done(Pc& pc) override;
    void effect_frame_shown(Pc& pc) override;
    void game_paused(Pc& pc, bool paused) override;
    void file_trouble(Pc& pc, const FileTrouble* trouble) override { inner_.file_trouble(pc, trouble); }

    void attach(Game& game) override;
    void stopping(Game& game) override { inner_.stopping(game); }
    // Says how the replay went; 0 when it followed the recording to its end (or until the front stopped
    // it), 1 when it left the recording or a frame differed, 2 when the recording is cut off.
    int finish(Game& game) override;

    struct Difference {
        uint64_t frame = 0;
        uint64_t recorded = 0, replayed = 0;  // the hashes
    };
    const std::optional<Difference>& first_difference() const { return difference_; }
    uint64_t mission_frames() const { return frame_; }
    bool stopped_by_front() const { return stopped_by_front_; }  // before the recording's end (--max-frames)
    const std::vector<TraceField>& fields_at() const { return fields_at_; }
    const std::vector<TraceField>& fields_before() const { return fields_before_; }

  private:
    enum class Call { kStart, kClock, kOther, kMissionFrame };
    void apply(Pc& pc, Call call, uint64_t frame_hash = 0);
    void leave(Pc& pc, const std::string& why);
    void move_time(uint64_t time_ns);

    Front& inner_;
    const Recording& recording_;
    std::string name_;
    bool verify_;
    PrivateGameDir private_dir_;
    Game* game_ = nullptr;
    Pc* pc_ = nullptr;

    Recording::Cursor cursor_;
    recording::Event next_{};
    bool has_next_ = false;
    bool following_ = true;
    bool closed_by_recording_ = false;
    bool stopped_by_front_ = false;
    bool cut_off_ = false;
    std::string left_because_;
    uint64_t left_at_frame_ = 0;

    uint64_t call_ = 0;
    uint64_t frame_ = 0;
    uint64_t clock_us_;        // the last recorded reading
    uint64_t days_ = 0;        // midnights passed by the readings
    uint64_t first_tick_ = 0;  // the tick count at the start
    uint64_t ticks_ = 0;       // ticks run since
    uint64_t time_ns_ = 0;     // the recorded time reached
    std::optional<Difference> difference_;
    uint64_t capture_frame_ = 0;
    std::vector<TraceField> fields_at_, fields_before_;
};

// What a verify run says about the first differing frame: the one field whose change alone explains the
// hashes, with both values, or else the fields the replay changed in that frame.
std::string explain_difference(const ReplayFront::Difference& difference, const std::vector<TraceField>& at,
                               const std::vector<TraceField>& before);
