// The browser's keys by physical position (KeyboardEvent.code) as PC keys, and the lock states the
// browser tells only through the key's meaning (KeyboardEvent.key).
#pragma once

#include <optional>
#include <string_view>

#include "host/common/pc_keys.h"

std::optional<PcKey> pc_key_for_code(std::string_view code);
// Shift and Ctrl as held; Caps Lock and Num Lock as this key shows them (a letter's case, a keypad key
// typing a digit), else as last seen.
KeyModifiers pc_modifiers(std::string_view code, std::string_view key, bool shift, bool ctrl,
                          const KeyModifiers& before);
