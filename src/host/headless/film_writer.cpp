/*
 * Records the screens of a run into a temporary file and, when the run ends, feeds them to an
 * ffmpeg child process that encodes the film. A successful open comes first; then each advance
 * either lengthens the count of the pending screen or stores that screen and starts a new one. At
 * the end, finish stores the last screen, writes the sound if the format takes it and lets
 * run_ffmpeg start the child, into whose standard input send_frames replays the records as raw
 * RGB. The records, the sound and ffmpeg's log share one folder, which the destructor removes.
 */
#include "host/headless/film_writer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "host/headless/wav_writer.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 320, kHeight = 200;

// Each entry of the frames file: how many film frames show it, its size, then its pixels (RGB, deflated).
struct EntryHead {
    // Written and read back as raw memory by the same process, so layout and byte order need not
    // suit other machines. The packed size tells the reader where the next head begins.
    uint32_t count;
    uint16_t width, height;
    uint32_t packed_bytes;
};

// The sizes count too: a 2x3 and a 3x2 screen could hold equal pixel lists and still differ.
bool same_screen(const ScreenImage& a, const ScreenImage& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// The ffmpeg options for the file's kind.
std::vector<std::string> codec_options(const std::string& extension, bool& with_sound) {
    // Callers use this flag to decide whether a sound file is written and passed as a second
    // input.
    with_sound = extension == ".mp4" || extension == ".webm";
    // yuv420p needs even sides, which 320x200 times a whole number has.
    if (extension == ".mp4") {
        return {"-c:v",    "libx264",   "-preset",    "veryfast", "-crf", "16",   "-pix_fmt",
                "yuv420p", "-movflags", "+faststart", "-c:a",     "aac",  "-b:a", "96k"};
    }
    // With libvpx-vp9 a bit rate of 0 makes -crf a constant quality setting rather than a limit.
    if (extension == ".webm") {
        return {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8",       "-crf", "30",
                "-b:v", "0",          "-pix_fmt",  "yuv420p",  "-c:a",      "libopus", "-b:a", "64k"};
    }
    // The stream is split because it is used twice: once to derive a palette, once to be mapped
    // onto it. Without dithering, flat areas stay flat. Loop 0 repeats forever, as does -plays 0
    // below.
    if (extension == ".gif") {
        return {"-filter_complex",
                "[0:v]split[a][b];[a]palettegen=max_colors=32[p];[b][p]paletteuse=dither=none", "-loop", "0"};
    }
    return {"-f", "apng", "-plays", "0"};  // .png
}

}  // namespace

fs::path find_on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry, which a shell would take as the current folder, is passed over.
        if (dir.empty()) continue;
        const fs::path candidate = fs::path(dir) / program;
        // The error code overload keeps an unreadable folder from throwing. The regular file test
        // matters because a folder can pass X_OK as well.
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

FilmWriter::~FilmWriter() {
    if (frames_) std::fclose(frames_);
    // An error in removing the folder is dropped, since an exception leaving a destructor would
    // end the program.
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
}

bool FilmWriter::open(const fs::path& file, int scale, int frames_per_second, uint64_t start_ns,
                      std::string& error) {
    // Tested before the run, so a missing ffmpeg is not discovered only once all frames are
    // collected.
    if (find_on_path("ffmpeg").empty()) {
        error = "--film needs ffmpeg, which is not on the PATH (on Debian: apt-get install ffmpeg)";
        return false;
    }
    // mkdtemp replaces the six X in place, so it needs a writable buffer, which afterwards holds
    // the real folder name.
    std::string pattern = (fs::temp_directory_path() / "aerodrome-film-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a folder for the film's frames in " + fs::temp_directory_path().string();
        return false;
    }
    folder_ = pattern;
    // Opened for reading as well, because send_frames rewinds this same stream.
    frames_ = std::fopen((folder_ / "frames").c_str(), "w+b");
    if (!frames_) {
        error = "cannot write the film's frames in " + folder_.string();
        return false;
    }
    // is_open() looks at this path, so it is set only after every step that can fail.
    file_ = file;
    scale_ = scale;
    start_ns_ = start_ns;
    // Whole nanoseconds, rounded down: 10 frames a second give 100,000,000 and 30 give 33,333,333.
    // Zero or less counts as 10.
    period_ns_ = 1'000'000'000ull / static_cast<uint64_t>(frames_per_second > 0 ? frames_per_second : 10);
    return true;
}

// Call this before the screen changes: all frames passed over are filled with what the screen
// shows at the call.
void FilmWriter::advance(const Pc& pc, uint64_t time_ns) {
    if (!frames_ || time_ns <= start_ns_) return;
    // Rounds up, so a frame exactly at time_ns is left for the next call. With a period of 100 ms,
    // 250 ms after the start gives 3 (frames at 0, 100 and 200), while 200 ms gives 2.
    const uint64_t due = (time_ns - start_ns_ + period_ns_ - 1) / period_ns_;  // frames before time_ns
    // Also saves rendering the screen when no new frame is due.
    if (due <= next_frame_) return;
    ScreenImage now;
    render_screen(pc, now);
    if (pending_count_ > 0 && !same_screen(now, pending_)) store_pending();
    // The count is 0 both at the first screen and just after a store; otherwise the new screen
    // equals the pending one and is dropped.
    if (pending_count_ == 0) pending_ = std::move(now);
    pending_count_ += static_cast<uint32_t>(due - next_frame_);
    next_frame_ = due;
}

void FilmWriter::store_pending() {
    if (pending_count_ == 0) return;
    std::vector<uint8_t> rgb(pending_.pixels.size() * 3);
    for (size_t i = 0; i < pending_.pixels.size(); ++i) {
        // A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xAA5500
        // becomes AA, 55, 00.
        rgb[i * 3] = static_cast<uint8_t>(pending_.pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(pending_.pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(pending_.pixels[i]);
    }
    // compressBound gives the worst case, so the buffer is large enough; compress2 then lowers
    // packed_size to the bytes used. Level 1 favours speed.
    uLongf packed_size = compressBound(static_cast<uLong>(rgb.size()));
    std::vector<uint8_t> packed(packed_size);
    compress2(packed.data(), &packed_size, rgb.data(), static_cast<uLong>(rgb.size()), 1);
    const EntryHead head{pending_count_, static_cast<uint16_t>(pending_.width),
                         static_cast<uint16_t>(pending_.height), static_cast<uint32_t>(packed_size)};
    // advance cannot report an error, so a failure is only remembered here and finish turns it
    // into a message.
    if (std::fwrite(&head, sizeof head, 1, frames_) != 1 ||
        std::fwrite(packed.data(), 1, packed_size, frames_) != packed_size)
        write_failed_ = true;
    frames_stored_ += pending_count_;
    pending_count_ = 0;
}

bool FilmWriter::finish(const Pc& pc, uint64_t end_ns, const std::vector<int16_t>& sound, int sample_rate,
                        std::string& error) {
    if (!frames_) return true;
    // Even when end_ns equals the start, the time passed is one nanosecond later, which makes
    // frame 0 due.
    advance(pc, std::max(end_ns, start_ns_ + 1));  // the last screen, at least one frame of it
    store_pending();
    // Flushing brings out write errors that buffering had held back.
    if (write_failed_ || std::fflush(frames_) != 0) {
        error = "cannot write the film's frames in " + folder_.string() + " (is the disk full?)";
        return false;
    }
    bool with_sound = false;
    // Only the sound flag is wanted here; the options themselves are fetched again in run_ffmpeg.
    codec_options(file_.extension().string(), with_sound);
    if (with_sound && !write_wav(folder_ / "sound.wav", sound, sample_rate)) {
        error = "cannot write the film's sound in " + folder_.string();
        return false;
    }
    return run_ffmpeg(with_sound, error);
}

bool FilmWriter::run_ffmpeg(bool with_sound, std::string& error) {
    const int width = kWidth * scale_, height = kHeight * scale_;
    // Raw video has no header, so format, size and rate must be told, and ffmpeg applies them to
    // the -i that follows.
    std::vector<std::string> args = {"ffmpeg",
                                     "-hide_banner",
                                     "-loglevel",
                                     "error",
                                     "-y",
                                     "-f",
                                     "rawvideo",
                                     "-pix_fmt",
                                     "rgb24",
                                     "-video_size",
                                     std::to_string(width) + "x" + std::to_string(height),
                                     "-framerate",
                                     std::to_string(1'000'000'000ull / period_ns_),
                                     "-i",
                                     "pipe:0"};
    if (with_sound) {
        args.insert(args.end(), {"-i", (folder_ / "sound.wav").string()});
    }
    bool unused = false;
    for (std::string& option : codec_options(file_.extension().string(), unused)) args.push_back(option);
    args.push_back(file_.string());
    // These pointers lead into the strings of args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipe_fds[2];
    // Close-on-exec keeps the write end out of ffmpeg, which would otherwise hold its own input
    // open and never see it end. The copy made on descriptor 0 loses the flag and survives.
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
        error = std::string("cannot start ffmpeg: ") + std::strerror(errno);
        return false;
    }
    const fs::path log = folder_ / "ffmpeg.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[0]);
    // posix_spawnp returns the error number instead of setting errno.
    if (spawned != 0) {
        ::close(pipe_fds[1]);
        error = std::string("cannot start ffmpeg: ") + std::strerror(spawned);
        return false;
    }
    // ffmpeg may stop reading (a bad output file): its pipe then reports EPIPE instead of a signal.
    void (*old_handler)(int) = std::signal(SIGPIPE, SIG_IGN);
    std::string send_error;
    const bool sent = send_frames(pipe_fds[1], send_error);
    ::close(pipe_fds[1]);
    std::signal(SIGPIPE, old_handler);
    // Waiting comes after the write end is closed, because ffmpeg finishes only at the end of its
    // input; the other order would leave both sides waiting.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && sent) return true;
    std::ifstream in(log);
    std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
    // ffmpeg's own message goes first; the pipe error is used only if the log is empty, as a
    // broken pipe usually just follows from ffmpeg's failure.
    error = "ffmpeg could not write the film " + file_.string() +
            (said.empty() ? (sent ? std::string() : ": " + send_error) : ": " + said);
    return false;
}

// Each stored screen enlarged to the film's size (a text screen, twice as wide, at half the width a
// pixel) and written as many times as it shows.
bool FilmWriter::send_frames(int pipe_fd, std::string& error) {
    const int width = kWidth * scale_, height = kHeight * scale_;
    std::vector<uint8_t> frame(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    std::vector<uint8_t> packed, rgb;
    // A stream opened for update needs such a repositioning between writing and reading.
    std::rewind(frames_);
    EntryHead head{};
    while (std::fread(&head, sizeof head, 1, frames_) == 1) {
        packed.resize(head.packed_bytes);
        rgb.resize(size_t{head.width} * head.height * 3);
        // Goes in as the room available and comes back as the bytes unpacked.
        uLongf size = static_cast<uLongf>(rgb.size());
        if (std::fread(packed.data(), 1, packed.size(), frames_) != packed.size() ||
            uncompress(rgb.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
            head.width == 0 || head.height == 0) {
            error = "the film's frames could not be read back";
            return false;
        }
        for (int y = 0; y < height; ++y) {
            // Nearest pixel by whole division. At scale 2 the film is 640 wide: column 5 takes
            // column 2 of a 320-wide screen, but column 5 of a 640-wide one.
            const size_t sy = static_cast<size_t>(y) * head.height / static_cast<size_t>(height);
            uint8_t* out = &frame[static_cast<size_t>(y) * static_cast<size_t>(width) * 3];
            for (int x = 0; x < width; ++x) {
                const size_t sx = static_cast<size_t>(x) * head.width / static_cast<size_t>(width);
                std::memcpy(out + static_cast<size_t>(x) * 3, &rgb[(sy * head.width + sx) * 3], 3);
            }
        }
        for (uint32_t i = 0; i < head.count; ++i) {
            // A pipe may accept only part of a frame, so writing resumes at the first byte not yet
            // taken.
            for (size_t at = 0; at < frame.size();) {
                const ssize_t n = ::write(pipe_fd, frame.data() + at, frame.size() - at);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) {
                    error = std::string("ffmpeg stopped taking frames: ") + std::strerror(errno);
                    return false;
                }
                at += static_cast<size_t>(n);
            }
        }
    }
    return true;
}
