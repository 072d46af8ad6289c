/*
 * Composes the title afresh from the stored state at each call; the caller passes the time in, so
 * a flash ends by comparison alone.
 */
#include "host/common/window_title.h"

namespace {
constexpr const char* kName = "Aerodrome";
constexpr const char* kDash = " \u2014 ";  // an em dash between spaces
}  // namespace

void WindowTitle::flash(std::string message, uint64_t now_ns) {
    flash_ = std::move(message);
    flash_end_ns_ = now_ns + kFlashNs;
}

std::string WindowTitle::text(uint64_t now_ns) const {
    std::string t = kName;
    if (paused_) t += std::string(kDash) + "paused";
    if (!notice_.empty()) t += kDash + notice_;
    if (now_ns < flash_end_ns_ && !flash_.empty()) t += kDash + flash_;
    return t;
}

std::optional<uint64_t> WindowTitle::next_change_ns(uint64_t now_ns) const {
    // At flash_end_ns_ itself text() already omits the flash, so a redraw at the returned time
    // shows the change.
    if (now_ns < flash_end_ns_) return flash_end_ns_;
    return std::nullopt;
}
