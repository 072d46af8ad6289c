// The window front's entries in its module (host/common/window_module.h): the settings file read with
// SDL's key and button names, and the window opened.
#include "host/common/window_module.h"

#include "host/common/settings_file.h"
#include "host/sdl/sdl_bindings.h"
#include "host/sdl/sdl_front.h"

extern "C" __attribute__((visibility("default"))) void aero_window_settings(
    const std::filesystem::path& file, Settings& settings, std::vector<std::string>& problems) {
    static_assert(std::is_same_v<decltype(&aero_window_settings), WindowSettingsEntry>);
    settings = load_settings_file(file, SdlInputNames{}, problems);
}

extern "C" __attribute__((visibility("default"))) Front* aero_window_front(const Options& options,
                                                                           const Settings& settings,
                                                                           std::string& error) {
    static_assert(std::is_same_v<decltype(&aero_window_front), WindowFrontEntry>);
    return SdlFront::create(options, settings, error).release();
}
