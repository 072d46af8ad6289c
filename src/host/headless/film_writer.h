// A film of the run: the screen at a steady pace of the virtual clock (or the recorded time of a replay),
// enlarged by a whole number, with the speaker's sound, handed to ffmpeg (found on the PATH), which writes
// MP4 or WebM (with the sound), GIF or animated PNG by the file's extension. The frames wait in a
// temporary folder, each different screen once and deflated, until the run is over.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/common/screen_image.h"

class Pc;

class FilmWriter {
  public:
    FilmWriter() = default;
    FilmWriter(const FilmWriter&) = delete;
    FilmWriter& operator=(const FilmWriter&) = delete;
    ~FilmWriter();

    // false, with the reason, when ffmpeg is not on the PATH or the temporary folder cannot be made.
    bool open(const std::filesystem::path& file, int scale, int frames_per_second, uint64_t start_ns,
              std::string& error);
    bool is_open() const { return !file_.empty(); }
    // The time moves on to time_ns: each film frame that falls before it shows the screen as it is now.
    void advance(const Pc& pc, uint64_t time_ns);
    // The run ended at end_ns: hands everything to ffmpeg and waits for it; the sound is mono 16-bit at
    // sample_rate.
    bool finish(const Pc& pc, uint64_t end_ns, const std::vector<int16_t>& sound, int sample_rate,
                std::string& error);

  private:
    void store_pending();
    bool run_ffmpeg(bool with_sound, std::string& error);
    bool send_frames(int pipe_fd, std::string& error);

    std::filesystem::path file_, folder_;
    std::FILE* frames_ = nullptr;
    int scale_ = 2;
    uint64_t start_ns_ = 0, period_ns_ = 100'000'000;
    uint64_t next_frame_ = 0;  // the film frame to show next, counted from the start
    ScreenImage pending_;      // the screen of the frames not yet stored
    uint32_t pending_count_ = 0;
    uint64_t frames_stored_ = 0;
    bool write_failed_ = false;
};

// The full path of `program` on the PATH, or empty.
std::filesystem::path find_on_path(const std::string& program);

#ifdef __EMSCRIPTEN__
// The browser build has no ffmpeg to hand a film to.
inline FilmWriter::~FilmWriter() = default;
inline bool FilmWriter::open(const std::filesystem::path&, int, int, uint64_t, std::string& error) {
    error = "--film works only outside the browser";
    return false;
}
inline void FilmWriter::advance(const Pc&, uint64_t) {}
inline bool FilmWriter::finish(const Pc&, uint64_t, const std::vector<int16_t>&, int, std::string&) {
    return true;
}
#endif
