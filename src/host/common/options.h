// The command line of both fronts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "host/common/settings.h"

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::optional<std::filesystem::path> dir;       // the one folder of all the game's files
    std::optional<std::filesystem::path> dump_art;  // write the built-in pictures there and stop
    std::optional<std::filesystem::path>
        shot;  // the screen at the end (the window's picture in the SDL front)
    std::optional<std::filesystem::path> record;  // write a recording of the session
    std::optional<std::filesystem::path> replay;  // run a recording instead of taking input
    bool verify = false;                          // replay headless, comparing every mission frame

    // The window front; each given one wins over the settings file.
    std::optional<int> fps;  // mission frames a second; 0 as fast as possible
    std::optional<bool> integer_scale;
    std::optional<bool> fullscreen;
    std::optional<int> volume;
    std::optional<std::filesystem::path> present_log;  // one line for each picture handed to the desktop
    std::optional<int> keep_recordings;  // the window front's own recordings of the last sessions; 0 none

    // Headless only.
    uint64_t clock_us = 12ull * 3600 * 1000000;  // the virtual clock's start, since midnight
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> wav;
    std::optional<std::filesystem::path> dump;
    std::optional<std::filesystem::path> trace;
    long long max_frames = -1;                    // presented frames; -1 no limit
    std::optional<std::filesystem::path> film;    // the presented frames and the sound, through ffmpeg
    int film_scale = 2;                           // each pixel of 320 x 200 as a square this many wide
    std::optional<std::filesystem::path> rehash;  // the replayed recording again, with this build's hashes
    std::string note;                             // why (kept in the rehashed recording)
};

// Parses argv; on a mistake returns false with a message. File names are made absolute here, before any
// --dir takes effect.
bool parse_options(int argc, const char* const* argv, Options& options, std::string& error);
std::string usage_text();
// The settings with the command line's choices put over them.
void override_settings(const Options& options, Settings& settings);
// "HH:MM:SS.hh" as microseconds since midnight.
std::optional<uint64_t> parse_clock(const std::string& text);
