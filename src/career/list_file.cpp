/*
 * Moves whole blocks of bytes between memory and a DOS file and turns the carry flag of each call
 * into a result of 0 or 1. Both routines keep the open handle in the shared file_handle, so
 * nothing else may set that field between the open and the close.
 */
#include "career/list_file.h"

#include "game/game.h"

namespace {
constexpr uint8_t kReadAccess = 0;
constexpr uint16_t kNormalAttributes = 0;
}  // namespace

uint8_t read_list_file(Game& g, const char* name, uint8_t* buffer, uint16_t capacity, uint16_t& bytes_read) {
    DosFiles& files = g.pc.files;
    // A failed open or read leaves this at 0; after a failed close it holds the count although the
    // result is 1.
    bytes_read = 0;
    const DosResult opened = files.open(name, kReadAccess);
    if (opened.carry) return 1;
    g.gfx.file_handle = opened.ax;
    const DosResult read = files.read(g.gfx.file_handle, buffer, capacity);
    if (read.carry) {
        files.close(g.gfx.file_handle);
        return 1;
    }
    bytes_read = read.ax;
    return files.close(g.gfx.file_handle).carry ? 1 : 0;
}

uint8_t write_list_file(Game& g, const char* name, const char* temp_name, const uint8_t* bytes,
                        uint16_t count) {
    DosFiles& files = g.pc.files;
    // close_first is true only while the handle is still open, so not after a failed create or
    // once a close has been tried.
    const auto give_up = [&](bool close_first) {
        if (close_first) files.close(g.gfx.file_handle);
        files.abandon_replacement(temp_name, name);
        return uint8_t{1};
    };
    const DosResult created = files.create(temp_name, kNormalAttributes);
    if (created.carry) return give_up(false);
    g.gfx.file_handle = created.ax;
    const DosResult written = files.write(g.gfx.file_handle, bytes, count);
    // DOS reports a full disk as a short count without carry, so 300 of 512 bytes written must
    // also count as a failure.
    if (written.carry || written.ax != count) return give_up(true);
    if (files.commit(g.gfx.file_handle).carry) return give_up(true);
    if (files.close(g.gfx.file_handle).carry) return give_up(false);
    return files.replace(temp_name, name).carry ? give_up(false) : 0;
}
