// The picture loader on any bytes, under each of the five file names, on CGA, EGA and the black-and-white
// monitor, from any first row. Input: one byte choosing the name and the display, one the first row (the
// byte less 64), then the file's bytes.
// Properties: no byte of video memory or the CGA back buffer changes outside the back buffer's 320 x 200
// (nor the visible page), the rows above the first stay the background, the clip window is the whole screen
// after it, every DOS handle is free again, and a load that succeeds found its end mark at a record's start.
#include <algorithm>
#include <array>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "game/game.h"
#include "gfx/display.h"
#include "gfx/picture_file.h"
#include "pc/pc.h"
#include "support/fake_host.h"

namespace {

constexpr uint8_t kCanary = 0xA5;
constexpr uint32_t kUsedBytes = 8000;  // 200 rows of 40 (EGA) or 100 rows of 80 in each CGA half
constexpr uint32_t kBackPage = 8192;   // the EGA back page's offset in each plane; CGA's odd rows

// Every byte of bytes[from, to) is `value`: the first is, and the run equals itself moved on by one (memcmp,
// not a loop: the harness's own loops would be instrumented for coverage and cost more than the loader).
bool all_equal(const uint8_t* bytes, uint32_t from, uint32_t to, uint8_t value) {
    if (to <= from) return true;
    return bytes[from] == value && std::memcmp(bytes + from, bytes + from + 1, to - from - 1) == 0;
}

// The same over words: the EGA planes' four bytes of an address are one word.
bool all_equal(const uint32_t* words, uint32_t from, uint32_t to, uint32_t value) {
    if (to <= from) return true;
    return words[from] == value && std::memcmp(words + from, words + from + 1, (to - from - 1) * 4u) == 0;
}

constexpr uint32_t kCanaryWord = ega_word::every_plane(kCanary);

void fill_with_canary(Game& g) {
    g.gfx.cga_back_buffer.fill(kCanary);
    g.pc.video.cga.fill(kCanary);
    g.pc.video.ega.fill(kCanaryWord);
}

// Nothing outside the back buffer's 320 x 200 changed, nor the visible page.
bool only_the_back_buffer_changed(const Game& g) {
    const uint8_t* back = g.gfx.cga_back_buffer.data();
    bool same = all_equal(g.pc.video.cga.data(), 0, Video::kCgaBytes, kCanary);
    if (is_cga(g)) {
        same = same && all_equal(back, kUsedBytes, kBackPage, kCanary) &&
               all_equal(back, kBackPage + kUsedBytes, kCgaBackBufferBytes, kCanary);
        same = same && all_equal(g.pc.video.ega.data(), 0, Video::kPlaneBytes, kCanaryWord);
    } else {
        same = same && all_equal(back, 0, kCgaBackBufferBytes, kCanary);
        const uint32_t* ega = g.pc.video.ega.data();
        same = same && all_equal(ega, 0, kBackPage, kCanaryWord) &&
               all_equal(ega, kBackPage + kUsedBytes, Video::kPlaneBytes, kCanaryWord);
    }
    return same;
}

// Rows 0 .. rows-1 hold nothing but the background the screen was cleared to.
bool rows_are_background(const Game& g, int rows, uint16_t background) {
    bool same = true;
    for (int y = 0; y < rows; ++y) {
        if (is_cga(g)) {
            const auto fill = static_cast<uint8_t>((background & 3) * 0x55);
            const CgaPixelAddress row = pixel_address_cga(0, static_cast<int16_t>(y));
            same = same && all_equal(g.gfx.cga_back_buffer.data(), row.offset, row.offset + 80u, fill);
        } else {
            const EgaPixelAddress row = pixel_address_ega(0, static_cast<int16_t>(y));
            const uint32_t fill = ega_word::kSetPlanes[background & 0x0F];  // each plane by its colour bit
            same = same && all_equal(g.pc.video.ega.data(), row.offset, row.offset + 40u, fill);
        }
    }
    return same;
}

// Where a reader of whole 5-byte records would stop with success: an end mark at a record's start.
bool ends_properly(const std::vector<uint8_t>& file) {
    for (size_t at = 0; at < file.size(); at += 5) {
        if (file[at] == 0xAA) return true;
        if (file.size() - at < 5) return false;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t choice = in.byte();
    const auto first_row = static_cast<int16_t>(in.byte() - 64);
    const std::vector<uint8_t> file = in.rest();
    const uint16_t name = choice % 5;
    const auto adapter = static_cast<uint8_t>(choice / 5 % 3 + 1);  // 1 CGA, 2 EGA, 3 B & W monitor

    const fuzz::fs::path& dir = fuzz::scratch_game_dir();
    const char* file_name = picture_file_name(name);
    fuzz::write_bytes(dir / file_name, file);

    FakeHost host;
    Pc pc(host);
    pc.files.directory = dir;
    Game g(pc);
    init_display(g, adapter);
    fill_with_canary(g);
    const uint16_t background = g.gfx.display.backdrop_colour;
    const uint8_t result = load_picture_over(g, name, background, first_row);

    FUZZ_CHECK(only_the_back_buffer_changed(g), "a byte outside the back buffer's 320 x 200 changed");
    FUZZ_CHECK(rows_are_background(g, std::clamp<int>(first_row, 0, 200), background),
               "a row above the first was drawn");
    const DrawState& d = g.gfx.draw;
    FUZZ_CHECK(d.clip_left == 0 && d.clip_right == 319 && d.clip_top == 0 && d.clip_bottom == 199,
               "the clip window is not the whole screen after a load");
    FUZZ_CHECK(fuzz::free_dos_handles(pc.files, file_name) == fuzz::kDosHandles, "a load kept its handle");
    FUZZ_CHECK((result == 0) == ends_properly(file), "the result does not match the file's end");
    return 0;
}
