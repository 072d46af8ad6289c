#include "host/common/window_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "build_info.h"

namespace {

// Beside the program (a build), then where the installed program finds it.
std::vector<std::filesystem::path> module_places() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return {};
    const std::filesystem::path folder = program.parent_path();
    return {folder / AERO_WINDOW_MODULE, folder / AERO_WINDOW_MODULE_FROM_PROGRAM / AERO_WINDOW_MODULE};
}

// The module's entry `name`, the module loaded at its first use and kept for the life of the program (the
// front it makes runs on its code); nothing, with the reason in `error`, when it cannot be loaded.
void* window_entry(const char* name, std::string& error) {
    std::string reasons;
    for (const std::filesystem::path& place : module_places()) {
        if (!std::filesystem::exists(place)) continue;
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            reasons = dlerror();
            continue;
        }
        if (void* entry = dlsym(module, name)) return entry;
        reasons = place.string() + " is not the window front";
    }
    error = "the window front (" AERO_WINDOW_MODULE ") cannot be loaded" +
            (reasons.empty() ? std::string(": it is not installed") : ": " + reasons) + "; use --headless";
    return nullptr;
}

}  // namespace

bool load_window_settings(const std::filesystem::path& file, Settings& settings,
                          std::vector<std::string>& problems, std::string& error) {
    const auto entry = reinterpret_cast<WindowSettingsEntry>(window_entry(kWindowSettingsEntry, error));
    if (entry == nullptr) return false;
    entry(file, settings, problems);
    return true;
}

std::unique_ptr<Front> open_window_front(const Options& options, const Settings& settings,
                                         std::string& error) {
    const auto entry = reinterpret_cast<WindowFrontEntry>(window_entry(kWindowFrontEntry, error));
    if (entry == nullptr) return nullptr;
    return std::unique_ptr<Front>(entry(options, settings, error));
}
