// Reading and writing the two list files (the roster and the score table) as whole blocks of bytes.
#pragma once

#include <cstdint>

struct Game;

// Opens `name` for reading and reads at most `capacity` bytes into `buffer`; bytes_read tells how many
// came. Returns 0, or 1 when the open, the read or the close fails (the file is closed all the same).
uint8_t read_list_file(Game& g, const char* name, uint8_t* buffer, uint16_t capacity, uint16_t& bytes_read);

// Writes `count` bytes as the new contents of `name`. They go to `temp_name` first, and only a complete
// copy, committed to the disk and closed, replaces the file, so a failed save leaves the old file as it
// was (and no temporary file behind). Returns 0, or 1 when the create, the write, the commit, the close
// or the replacement fails.
uint8_t write_list_file(Game& g, const char* name, const char* temp_name, const uint8_t* bytes,
                        uint16_t count);
