// The desktop's keys by physical position (SDL scancodes) as PC keys (the repeat is host/common's).
#pragma once

#include <SDL.h>

#include <optional>

#include "host/common/key_repeat.h"
#include "host/common/pc_keys.h"

std::optional<PcKey> pc_key_for(SDL_Scancode scancode);
KeyModifiers pc_modifiers(SDL_Keymod mod);
