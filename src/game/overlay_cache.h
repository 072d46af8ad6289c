// Fixed pictures drawn every frame at the same place (the cockpit pieces, the own aircraft of the outside
// view), kept as what they write: for each byte of the back buffer they touch, the bits they set and the
// values of those bits, and the drawing registers they leave. view/overlay.cpp fills it; nothing in it is
// the game's own state, and it is never saved or dumped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/gfx_state.h"

// Everything a cached picture's drawing depends on: what is drawn, where, on which adapter and in which
// clip and view window.
struct OverlayKey {
    enum class Drawer : uint8_t { kSpanImage, kSpanImageMirrored, kPlainPicture };
    Drawer drawer = Drawer::kSpanImage;
    uint16_t area = 0;     // span images: the image area; plain pictures: the bank
    uint16_t picture = 0;  // span images: the position in the area; plain pictures: the picture number
    int16_t x = 0;
    int16_t y = 0;
    uint16_t distance = 0;  // plain pictures' scaled distance
    uint8_t cga = 0;
    uint8_t brown_as_red = 0;
    int16_t clip_left = 0, clip_right = 0;
    int16_t view_top = 0, view_bottom = 0;

    bool operator==(const OverlayKey&) const = default;
};

// Bytes at..at + count - 1 of the back buffer (the CGA array, or the EGA back page's words as bytes), whose
// masks and values start at `data`.
struct OverlayRun {
    uint16_t at = 0;
    uint16_t count = 0;
    uint32_t data = 0;
};

struct Overlay {
    OverlayKey key;
    uint32_t first_run = 0;
    uint32_t runs = 0;
    // The drawing registers after the picture; `sets` marks the bytes of DrawState the picture writes (the
    // others keep what they held before it).
    DrawState registers;
    std::array<uint8_t, sizeof(DrawState)> sets{};
    // The EGA controller's set/reset colour, when the picture filled anything.
    uint8_t set_reset = 0;
    uint8_t fills = 0;
};

struct OverlayCache {
    static constexpr size_t kOverlays = 24;
    static constexpr size_t kRuns = 4096;
    static constexpr size_t kBytes = 65536;
    static constexpr size_t kBufferBytes = 32768;  // the larger back buffer: the EGA page, four bytes a byte

    std::array<Overlay, kOverlays> overlays{};
    size_t overlay_count = 0;
    std::array<OverlayRun, kRuns> runs{};
    size_t run_count = 0;
    std::array<uint8_t, kBytes> masks{};
    std::array<uint8_t, kBytes> values{};
    size_t byte_count = 0;
    // While a picture is drawn on blank buffers to see what it writes: the back buffer as it was, and the
    // first blank's result.
    std::array<uint8_t, kBufferBytes> kept{};
    std::array<uint8_t, kBufferBytes> first_blank{};
};
