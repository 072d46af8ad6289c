// 16-bit mono PCM WAV files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// encode_wav returns the whole file as bytes; write_wav replaces the file with them.
std::vector<uint8_t> encode_wav(const std::vector<int16_t>& samples, int sample_rate);
bool write_wav(const std::filesystem::path& file, const std::vector<int16_t>& samples, int sample_rate);
