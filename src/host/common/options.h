// The command line of both fronts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::optional<std::filesystem::path> dir;       // the one folder of all the game's files
    std::optional<std::filesystem::path> dump_art;  // write the built-in pictures there and stop
    int fps = 10;                                   // mission frames a second; 0 as fast as possible
    bool integer_scale = false;
    bool fullscreen = false;
    std::optional<std::filesystem::path>
        shot;  // the screen at the end (the window's picture in the SDL front)

    // Headless only.
    uint64_t clock_us = 12ull * 3600 * 1000000;  // the virtual clock's start, since midnight
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> wav;
    std::optional<std::filesystem::path> dump;
    std::optional<std::filesystem::path> trace;
    long long max_frames = -1;  // presented frames; -1 no limit
};

// Parses argv; on a mistake returns false with a message. File names are made absolute here, before any
// --dir takes effect.
bool parse_options(int argc, const char* const* argv, Options& options, std::string& error);
std::string usage_text();
// "HH:MM:SS.hh" as microseconds since midnight.
std::optional<uint64_t> parse_clock(const std::string& text);
