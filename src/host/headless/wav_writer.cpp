/*
 * Builds a WAV file in memory, a 44-byte header followed by the samples, and writes it out in one
 * go. The header's sizes come from the sample count, so the whole sound must be at hand first.
 */
#include "host/headless/wav_writer.h"

#include <fstream>

namespace {
// Writes little-endian fields into a buffer sized beforehand.
class Writer {
  public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    void u16(uint32_t v) {
        out_[at_++] = static_cast<uint8_t>(v);
        out_[at_++] = static_cast<uint8_t>(v >> 8);
    }
    void u32(uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void tag(const char* t) {
        for (int i = 0; i < 4; ++i) out_[at_++] = static_cast<uint8_t>(t[i]);
    }

  private:
    std::vector<uint8_t>& out_;
    size_t at_ = 0;
};
}  // namespace

std::vector<uint8_t> encode_wav(const std::vector<int16_t>& samples, int sample_rate) {
    const auto data_bytes = static_cast<uint32_t>(samples.size() * 2);
    const auto rate = static_cast<uint32_t>(sample_rate);
    std::vector<uint8_t> out(44 + data_bytes);
    Writer w(out);
    w.tag("RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the samples; 1000
    // samples give 2036.
    w.u32(36 + data_bytes);
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);
    w.u16(1);  // PCM
    w.u16(1);  // mono
    w.u32(rate);
    // Bytes per second: two for each sample, so a rate of 44100 gives 88200.
    w.u32(rate * 2);
    w.u16(2);
    w.u16(16);
    w.tag("data");
    w.u32(data_bytes);
    for (const int16_t s : samples) w.u16(static_cast<uint16_t>(s));
    return out;
}

bool write_wav(const std::filesystem::path& file, const std::vector<int16_t>& samples, int sample_rate) {
    const std::vector<uint8_t> bytes = encode_wav(samples, sample_rate);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the test brings out a failure to write bytes still held in the stream's
    // buffer.
    return static_cast<bool>(out.flush());
}
