/*
 * Translates SDL's keys, pad buttons and stick moves into PC keys by tables built once from the
 * settings. Key and button lookups change nothing, but each stick binding remembers whether it is
 * pressed and at what period, so an axis value yields a press, a release or a new period only when
 * something changes. That memory stays right only if the moves are passed to stick_moved in order.
 */
#include "host/sdl/sdl_bindings.h"

#include <algorithm>
#include <cmath>

#include "host/sdl/sdl_keys.h"

bool SdlInputNames::known(const HostInput& input) const {
    switch (input.kind) {
        case HostInput::Kind::kKey:
            return SDL_GetScancodeFromName(input.name.c_str()) != SDL_SCANCODE_UNKNOWN;
        case HostInput::Kind::kPadButton:
            return SDL_GameControllerGetButtonFromString(input.name.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
        case HostInput::Kind::kPadAxis:
            return SDL_GameControllerGetAxisFromString(input.name.c_str()) != SDL_CONTROLLER_AXIS_INVALID;
    }
    return false;
}

// The dead zone comes as a percentage and is kept as a fraction: 20 becomes 0.2.
SdlBindings::SdlBindings(const Settings& settings) : dead_zone_(settings.stick_dead_zone / 100.0) {
    for (const KeyBinding& binding : settings.bindings) {
        for (const HostInput& input : binding.inputs) {
            const char* name = input.name.c_str();
            switch (input.kind) {
                case HostInput::Kind::kKey:
                    keys_.push_back({SDL_GetScancodeFromName(name), binding.pc_key});
                    break;
                case HostInput::Kind::kPadButton:
                    buttons_.push_back({SDL_GameControllerGetButtonFromString(name), binding.pc_key});
                    break;
                case HostInput::Kind::kPadAxis:
                    sticks_.push_back(
                        {SDL_GameControllerGetAxisFromString(name), input.direction, binding.pc_key});
                    break;
            }
        }
    }
}

std::optional<PcKeyPress> SdlBindings::key(SDL_Scancode scancode) const {
    for (const BoundKey& b : keys_) {
        // The first match in the settings' order wins if a key is bound twice.
        if (b.scancode == scancode) return b.key;
    }
    if (const auto at_place = pc_key_for(scancode)) return PcKeyPress{*at_place};
    return std::nullopt;
}

std::optional<PcKeyPress> SdlBindings::button(SDL_GameControllerButton button) const {
    for (const ButtonBinding& b : buttons_) {
        if (b.button == button) return b.key;
    }
    return std::nullopt;
}

uint64_t SdlBindings::stick_period_ns(double fraction) {
    const double f = std::clamp(fraction, 0.0, 1.0);
    return static_cast<uint64_t>(static_cast<double>(KeyRepeat::kPeriodNs) / (0.25 + 0.75 * f));
}

std::vector<SdlBindings::StickChange> SdlBindings::stick_moved(SDL_GameControllerAxis axis, Sint16 value) {
    std::vector<StickChange> changes;
    for (StickBinding& b : sticks_) {
        if (b.axis != axis) continue;
        // With direction -1, the lowest value, -32768, comes out just above 1, which the clamp in
        // stick_period_ns absorbs.
        const double deflection = b.direction * value / 32767.0;
        const bool past = deflection > dead_zone_;
        if (!past) {
            if (b.pressed) changes.push_back({StickChange::What::kRelease, b.key});
            b.pressed = false;
            continue;
        }
        // Rescales what lies past the dead zone to 0..1: with a dead zone of 0.2, a deflection of
        // 0.6 gives 0.5.
        const uint64_t period = stick_period_ns((deflection - dead_zone_) / (1.0 - dead_zone_));
        if (!b.pressed) {
            changes.push_back({StickChange::What::kPress, b.key, period});
        } else if (period != b.period_ns) {
            changes.push_back({StickChange::What::kRepeatAt, b.key, period});
        }
        b.pressed = true;
        b.period_ns = period;
    }
    return changes;
}
