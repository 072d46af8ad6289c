// The window front is a module of its own (aerodrome-window.so), loaded only when a window is wanted: a
// headless run never loads SDL and the libraries behind it. The module lies beside the program in a build
// and in lib/aerodrome when installed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/common/front.h"
#include "host/common/options.h"
#include "host/common/settings.h"

// What the module exports: the settings file read onto `settings` with the window's input names (what is
// wrong in it added to `problems`), and the window front for the options and settings, or nothing with the
// reason in `error`.
using WindowSettingsEntry = void (*)(const std::filesystem::path& file, Settings& settings,
                                     std::vector<std::string>& problems);
using WindowFrontEntry = Front* (*)(const Options& options, const Settings& settings, std::string& error);
inline constexpr char kWindowSettingsEntry[] = "aero_window_settings";
inline constexpr char kWindowFrontEntry[] = "aero_window_front";

// False, with the reason in `error`, when the module cannot be loaded.
bool load_window_settings(const std::filesystem::path& file, Settings& settings,
                          std::vector<std::string>& problems, std::string& error);
std::unique_ptr<Front> open_window_front(const Options& options, const Settings& settings,
                                         std::string& error);
