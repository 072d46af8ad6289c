// The settings file on disk: $XDG_CONFIG_HOME/aerodrome/aerodrome.conf, else ~/.config/aerodrome/.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/common/settings.h"

// Nothing when neither XDG_CONFIG_HOME (an absolute path) nor HOME is set.
std::optional<std::filesystem::path> settings_path();

// The settings in `file`. A file that does not exist yet is first written with the defaults (its folder
// made); one that exists is only read, never written. Anything that goes wrong is added to `problems` and
// leaves the defaults.
Settings load_settings_file(const std::filesystem::path& file, const HostInputNames& names,
                            std::vector<std::string>& problems);
