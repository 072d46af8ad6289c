// The recorder: a front that stands between the PC and the front that drives it, passes every call on,
// and writes down what that front handed the PC during the call (the clock reading, the keys it put in the
// keyboard buffer, the timer ticks it ran, the game port's settings, a request to stop), numbered by call,
// with the hash of the traced state at the end of every mission frame. The header holds the start-up
// clock, the front's pace and the list files as they were.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "host/common/front.h"
#include "host/common/recording_writer.h"

class RecordingFront : public Front {
  public:
    // What the header says of the session besides what the recorder sees itself.
    struct Session {
        std::string front;  // "headless" or "window"
        int fps = 10;
        std::string made;  // empty: now
        std::string note;
    };

    RecordingFront(Front& inner, std::filesystem::path file, Session session);

    uint64_t time_of_day_us() override;
    void keyboard_empty(Pc& pc) override;
    void frame_presented(Pc& pc) override;
    void speaker_changed(Pc& pc) override { inner_.speaker_changed(pc); }
    void busy_wait(Pc& pc, uint32_t loop_iterations) override;
    void mission_frame_done(Pc& pc) override;
    void effect_frame_shown(Pc& pc) override;
    void game_paused(Pc& pc, bool paused) override;
    void file_trouble(Pc& pc, const FileTrouble* trouble) override { inner_.file_trouble(pc, trouble); }

    // Writes the header and the files; a recording that cannot be written is reported and the game goes
    // on without it (failed() says so).
    void attach(Game& game) override;
    void stopping(Game& game) override { inner_.stopping(game); }
    void replay_time(uint64_t time_ns) override { inner_.replay_time(time_ns); }
    int finish(Game& game) override;

    bool failed() const { return failed_; }
    uint64_t calls() const { return call_; }

  private:
    void after_call(Pc& pc);
    void flush_now_and_then();
    void report_failure(const std::string& why);

    Front& inner_;
    std::filesystem::path file_;
    Session session_;
    RecordingWriter writer_;
    Game* game_ = nullptr;
    Pc* pc_ = nullptr;
    uint64_t start_clock_us_ = 0;
    uint64_t call_ = 0;
    uint64_t mission_frames_ = 0;
    uint32_t pushes_seen_ = 0;
    uint32_t tick_count_seen_ = 0;
    std::array<uint16_t, 4> axes_{};
    uint8_t buttons_ = 0;
    bool close_seen_ = false;
    bool failed_ = false;
    uint64_t last_flush_ns_ = 0;
};

