// Writes a recording as the program runs: the header and the files first, then events gathered in a
// fixed buffer and appended as a block whenever it fills or flush() is called, so that a program that is
// killed leaves a recording that replays up to its last block. Nothing is allocated once it has started.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "host/common/recording_format.h"

class RecordingWriter {
  public:
    RecordingWriter() = default;
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;
    ~RecordingWriter();

    // Creates the file (replacing one of that name) and writes the signature, the header and the files.
    bool start(const std::filesystem::path& file, const recording::Header& header, std::string& error);
    bool started() const { return fd_ >= 0; }

    // Events, each at the front's call number `call` (never less than the previous event's).
    void clock(uint64_t call, uint64_t time_of_day_us);
    void key(uint64_t call, KeyStroke key);
    void tick(uint64_t call);
    void stick(uint64_t call, uint8_t mask, const std::array<uint16_t, 4>& axes, uint8_t buttons);
    void close_requested(uint64_t call);
    void frame(uint64_t call, uint64_t hash);

    // Appends the events gathered so far as one block.
    void flush();
    // The end block after the last events; closes the file. False (with the reason) if anything failed.
    bool finish(const recording::End& end, std::string& error);
    // The first failure to write, if any ("" while all is well); recording stops at it.
    const std::string& failure() const { return failure_; }

  private:
    static constexpr size_t kBufferBytes = 8192;
    static constexpr size_t kFlushAt = kBufferBytes - 64;  // room for the longest event

    void begin_event(recording::EventKind kind, uint64_t call);
    void put(uint8_t byte) { buffer_[used_++] = byte; }
    void put_varint(uint64_t value) { used_ += recording::put_varint(&buffer_[used_], value); }
    bool write_block(recording::BlockKind kind, const uint8_t* payload, size_t size);
    bool write_all(const uint8_t* data, size_t size);
    void fail(int error);

    int fd_ = -1;
    std::filesystem::path file_;
    std::string failure_;
    std::array<uint8_t, kBufferBytes> buffer_{};
    size_t used_ = 0;
    uint64_t last_call_ = 0;
    uint64_t last_clock_us_ = 0;
    int64_t last_step_us_ = 0;
};
