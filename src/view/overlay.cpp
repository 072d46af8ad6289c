#include "view/overlay.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "game/game.h"
#include "gfx/display.h"
#include "gfx/span_image.h"
#include "view/object_pictures.h"

namespace {

using Drawer = OverlayKey::Drawer;

// Touched bytes closer than this are kept in one run: the untouched ones between (mask 0) cost less than
// a run of their own.
constexpr size_t kGapInRun = 8;

void draw_from_key(Game& g, const OverlayKey& key) {
    if (key.drawer == Drawer::kPlainPicture) {
        draw_plain_picture(g, key.area, key.picture, key.x, key.y, key.distance);
        return;
    }
    DrawState& d = g.gfx.draw;
    d.image_bank = key.area;
    d.cursor_x = key.x;
    d.cursor_y = key.y;
    if (key.drawer == Drawer::kSpanImageMirrored) {
        draw_span_image_mirrored(g, key.picture);
    } else {
        draw_span_image(g, key.picture);
    }
}

// The back buffer as bytes: the CGA array, or the EGA back page's words.
std::span<uint8_t> back_buffer_bytes(Game& g) {
    if (is_cga(g)) return {g.gfx.cga_back_buffer.data(), g.gfx.cga_back_buffer.size()};
    auto* page = reinterpret_cast<uint8_t*>(g.pc.video.ega.data() + Video::kEgaPageBytes);
    return {page, Video::kEgaPageBytes * sizeof(uint32_t)};
}

using RegisterBytes = std::array<uint8_t, sizeof(DrawState)>;

RegisterBytes bytes_of(const DrawState& d) {
    RegisterBytes bytes;
    std::memcpy(bytes.data(), &d, bytes.size());
    return bytes;
}
DrawState registers_of(const RegisterBytes& bytes) {
    DrawState d;
    std::memcpy(&d, bytes.data(), bytes.size());
    return d;
}

// Every drawing register changed, but the clip window the picture is drawn in.
DrawState every_register_changed(const DrawState& d) {
    auto bytes = bytes_of(d);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(~b);
    DrawState changed = registers_of(bytes);
    changed.clip_left = d.clip_left;
    changed.clip_right = d.clip_right;
    return changed;
}

// What the picture writes, from two drawings: one on a buffer of zeros with the registers as they are, one
// on a buffer of ones with every register changed. Whatever came out the same both times, the picture
// wrote; whatever differs, it left as it was. Returns nothing when the cache has no room left.
Overlay* build(Game& g, const OverlayKey& key) {
    OverlayCache& c = g.overlays;
    if (c.overlay_count == c.overlays.size()) return nullptr;
    const std::span<uint8_t> buffer = back_buffer_bytes(g);
    std::copy(buffer.begin(), buffer.end(), c.kept.begin());
    const DrawState registers = g.gfx.draw;
    GraphicsController& gc = g.pc.video.gc;
    const GraphicsController controller = gc;

    std::fill(buffer.begin(), buffer.end(), uint8_t{0});
    draw_from_key(g, key);
    std::copy(buffer.begin(), buffer.end(), c.first_blank.begin());
    const DrawState first_registers = g.gfx.draw;
    const uint8_t first_set_reset = gc.set_reset;

    std::fill(buffer.begin(), buffer.end(), uint8_t{0xFF});
    g.gfx.draw = every_register_changed(registers);
    gc.set_reset = static_cast<uint8_t>(~controller.set_reset & 0x0F);
    draw_from_key(g, key);

    Overlay o;
    o.key = key;
    o.first_run = static_cast<uint32_t>(c.run_count);
    const size_t runs_before = c.run_count, bytes_before = c.byte_count;
    bool room = true;
    size_t last_touched = 0;
    // Each run is made a whole number of 8-byte words long where the buffer allows, the bytes added untouched
    // (mask 0): merging then takes a word at a time, with no bytes left over.
    const auto pad_last_run = [&] {
        if (c.run_count == runs_before) return;
        OverlayRun& run = c.runs[c.run_count - 1];
        while (run.count % 8 != 0 && run.at + run.count < buffer.size() && c.byte_count < c.masks.size()) {
            c.masks[c.byte_count] = 0;
            c.values[c.byte_count++] = 0;
            ++run.count;
        }
    };
    for (size_t i = 0; i < buffer.size() && room; ++i) {
        const auto mask = static_cast<uint8_t>(~(c.first_blank[i] ^ buffer[i]));
        if (mask == 0) continue;
        const bool extends = c.run_count > runs_before && i - last_touched <= kGapInRun;
        const size_t needed = extends ? i - last_touched : 1;
        if (c.byte_count + needed > c.masks.size() || (!extends && c.run_count == c.runs.size())) {
            room = false;
            break;
        }
        if (!extends) {
            pad_last_run();
            if (c.byte_count + 1 > c.masks.size()) {
                room = false;
                break;
            }
            c.runs[c.run_count++] = {static_cast<uint16_t>(i), 0, static_cast<uint32_t>(c.byte_count)};
        } else {
            for (size_t gap = last_touched + 1; gap < i; ++gap) {  // untouched bytes inside the run
                c.masks[c.byte_count] = 0;
                c.values[c.byte_count++] = 0;
            }
        }
        c.masks[c.byte_count] = mask;
        c.values[c.byte_count++] = c.first_blank[i] & mask;
        OverlayRun& run = c.runs[c.run_count - 1];
        run.count = static_cast<uint16_t>(i - run.at + 1);
        last_touched = i;
    }
    if (room) pad_last_run();
    const auto first = bytes_of(first_registers), second = bytes_of(g.gfx.draw);
    for (size_t i = 0; i < first.size(); ++i) o.sets[i] = first[i] == second[i];
    o.registers = first_registers;
    o.fills = gc.set_reset == first_set_reset;
    o.set_reset = first_set_reset;
    o.runs = static_cast<uint32_t>(c.run_count - runs_before);

    std::copy(c.kept.begin(), c.kept.begin() + static_cast<ptrdiff_t>(buffer.size()), buffer.begin());
    g.gfx.draw = registers;
    gc = controller;
    if (!room) {
        c.run_count = runs_before;
        c.byte_count = bytes_before;
        return nullptr;
    }
    c.overlays[c.overlay_count] = o;
    return &c.overlays[c.overlay_count++];
}

Overlay* find(Game& g, const OverlayKey& key) {
    OverlayCache& c = g.overlays;
    for (size_t i = 0; i < c.overlay_count; ++i)
        if (c.overlays[i].key == key) return &c.overlays[i];
    return nullptr;
}

void merge(Game& g, const Overlay& o) {
    const OverlayCache& c = g.overlays;
    uint8_t* const buffer = back_buffer_bytes(g).data();
    for (uint32_t r = o.first_run; r < o.first_run + o.runs; ++r) {
        const OverlayRun& run = c.runs[r];
        uint8_t* to = buffer + run.at;
        const uint8_t* mask = &c.masks[run.data];
        const uint8_t* value = &c.values[run.data];
        size_t i = 0;
        for (; i + 8 <= run.count; i += 8) {
            uint64_t d, m, v;
            std::memcpy(&d, to + i, 8);
            std::memcpy(&m, mask + i, 8);
            std::memcpy(&v, value + i, 8);
            d = (d & ~m) | v;
            std::memcpy(to + i, &d, 8);
        }
        for (; i < run.count; ++i) to[i] = static_cast<uint8_t>((to[i] & ~mask[i]) | value[i]);
    }
    auto registers = bytes_of(g.gfx.draw);
    const auto after = bytes_of(o.registers);
    for (size_t i = 0; i < registers.size(); ++i)
        if (o.sets[i]) registers[i] = after[i];
    g.gfx.draw = registers_of(registers);
    if (o.fills && !is_cga(g)) {
        GraphicsController& gc = g.pc.video.gc;
        gc.set_reset = o.set_reset;
        gc.enable_set_reset = 0;
        gc.bit_mask = 0xFF;
        gc.index = 1;
    }
}

// The latches are not reproduced: every drawing loads them with a read before each write, and the
// presentation loads them again, so no pixel depends on what a picture leaves there.
void draw_fixed(Game& g, const OverlayKey& key) {
    if (g.view.draw_plainly) return draw_from_key(g, key);
    Overlay* o = find(g, key);
    if (o == nullptr) o = build(g, key);
    if (o == nullptr) {
        // No room: start afresh, keeping only what this picture needs.
        g.overlays.overlay_count = g.overlays.run_count = g.overlays.byte_count = 0;
        o = build(g, key);
    }
    if (o == nullptr) return draw_from_key(g, key);
    merge(g, *o);
}

OverlayKey key_here(const Game& g, Drawer drawer, uint16_t area, uint16_t picture, int16_t x, int16_t y) {
    OverlayKey key;
    key.drawer = drawer;
    key.area = area;
    key.picture = picture;
    key.x = x;
    key.y = y;
    key.cga = is_cga(g) ? 1 : 0;
    key.brown_as_red = g.gfx.brown_as_red;
    key.clip_left = g.gfx.draw.clip_left;
    key.clip_right = g.gfx.draw.clip_right;
    key.view_top = g.view.view_top;
    key.view_bottom = g.view.view_bottom;
    return key;
}

}  // namespace

void draw_fixed_span_image(Game& g, uint16_t area, uint16_t position, int16_t x, int16_t y, bool mirrored) {
    draw_fixed(g,
               key_here(g, mirrored ? Drawer::kSpanImageMirrored : Drawer::kSpanImage, area, position, x, y));
}

void draw_fixed_plain_picture(Game& g, uint16_t bank, uint16_t picture, int16_t x, int16_t y, uint16_t d) {
    OverlayKey key = key_here(g, Drawer::kPlainPicture, bank, picture, x, y);
    key.distance = d;
    draw_fixed(g, key);
}
