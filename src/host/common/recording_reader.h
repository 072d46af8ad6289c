// A recording read back: the whole file is checked before anything runs (its signature and format
// version, every block's CRC-32, every event), so that a damaged or edited file is refused with the place
// and the reason instead of replaying nonsense. A file cut off after its header replays up to its last
// complete block of events.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/common/recording_format.h"

class Recording {
  public:
    // Larger than any script: the recorder never stops, and a day of flying takes a few megabytes.
    static constexpr size_t kMaxFileBytes = size_t{256} << 20;

    // nullptr with the reason in `error` when the file cannot be read (a folder, a special file, larger
    // than kMaxFileBytes) or is no usable recording.
    static std::unique_ptr<Recording> load(const std::filesystem::path& file, std::string& error);
    // The same from bytes; `name` names them in messages.
    static std::unique_ptr<Recording> parse(std::vector<uint8_t> bytes, const std::string& name,
                                            std::string& error);

    const recording::Header& header() const { return header_; }
    // The file has its end block: the program ran to its end while it was recorded.
    bool complete() const { return complete_; }
    const recording::End& end() const { return end_; }
    uint64_t mission_frames() const { return mission_frames_; }  // frame events
    uint64_t last_call() const { return last_call_; }            // of the last event

    // The events in order.
    class Cursor {
      public:
        bool next(recording::Event& event);  // false after the last

      private:
        friend class Recording;
        explicit Cursor(const Recording& r);
        const Recording* recording_;
        size_t block_ = 0, at_ = 0;
        uint64_t call_ = 0, clock_us_ = 0;
        int64_t step_us_ = 0;
    };
    Cursor events() const { return Cursor(*this); }

  private:
    struct Span {
        size_t begin = 0, end = 0;
    };
    // Decodes one event at `at` of `span`: 1 done, 0 the span has ended, -1 damaged, with the reason.
    int decode(const Span& span, size_t& at, uint64_t& call, uint64_t& clock_us, int64_t& step_us,
               recording::Event& event, std::string& why) const;
    bool check_events(const std::string& name, std::string& error);

    std::vector<uint8_t> bytes_;
    std::vector<Span> event_blocks_;
    recording::Header header_;
    recording::End end_;
    bool complete_ = false;
    uint64_t mission_frames_ = 0;
    uint64_t last_call_ = 0;
};
