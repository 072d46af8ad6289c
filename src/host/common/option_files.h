// The files and folders named on the command line (and in the headless script), checked before anything
// runs: every mistake is a message, never an exception or a read without end.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// A script, recording or other input named on the command line is read up to this many bytes.
inline constexpr size_t kMaxInputFileBytes = 16u << 20;

// `name` made absolute against the current folder; false with a message when that cannot be done (the
// current folder has been removed, the name is too long).
bool absolute_file_name(const std::string& name, std::filesystem::path& out, std::string& error);

// Whether `dir` can be the game directory; false with a message when it is missing, not a folder, or cannot
// be looked at (a loop of symbolic links, a name longer than the system takes).
bool check_game_directory(const std::filesystem::path& dir, std::string& error);

// The whole of `file`, at most `limit` bytes: a regular file, or a stream such as a pipe or /dev/stdin.
// False with "FILE: reason" for a folder (or any other kind of file), one that cannot be opened or read,
// and one longer than `limit` ("FILE: too large").
bool read_input_file(const std::filesystem::path& file, size_t limit, std::string& text, std::string& error);
