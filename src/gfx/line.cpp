#include "gfx/line.h"

#include <cstdlib>
#include <utility>

#include "game/game.h"
#include "gfx/display.h"
#include "gfx/ega_controller.h"
#include "gfx/span.h"
#include "gfx/vline.h"

namespace {

// Keeps the byte under the line in hand and stores it only when the line moves on to another byte; on EGA the
// held byte is the bit mask of a set/reset write of the colour.
class LinePen {
  public:
    explicit LinePen(Game& g) : g_(g), cga_(is_cga(g)), colour_(g.gfx.draw.pen_colour) {}
    ~LinePen() {
        flush();
        if (!cga_) leave_after_set_reset_fill(g_.pc.video, static_cast<uint8_t>(colour_));
    }
    LinePen(const LinePen&) = delete;
    LinePen& operator=(const LinePen&) = delete;

    void plot(int x, int y) {
        if (x < 0 || x > 319 || y < 0 || y > 199) return;
        const auto col = static_cast<int16_t>(x);
        const auto row = static_cast<int16_t>(y);
        if (cga_) {
            const CgaPixelAddress at = pixel_address_cga(col, row);
            take(at.offset);
            held_ = static_cast<uint8_t>((held_ & ~(3 << at.shift)) | ((colour_ & 3) << at.shift));
        } else {
            const EgaPixelAddress at = pixel_address_ega(col, row);
            take(at.offset);
            held_ = static_cast<uint8_t>(held_ | (1 << at.bit));
        }
    }

  private:
    void take(uint16_t offset) {
        if (holding_ && offset == offset_) return;
        flush();
        holding_ = true;
        offset_ = offset;
        held_ = cga_ ? g_.gfx.cga_back_buffer[offset] : 0;
    }
    void flush() {
        if (!holding_) return;
        holding_ = false;
        if (cga_) {
            g_.gfx.cga_back_buffer[offset_] = held_;
            return;
        }
        Video& video = g_.pc.video;
        set_reset_write(video, video.ega[offset_], held_, ega_word::kSetPlanes[colour_ & 0x0F]);
    }

    Game& g_;
    bool cga_;
    uint16_t colour_;
    bool holding_ = false;
    uint16_t offset_ = 0;
    uint8_t held_ = 0;
};

}  // namespace

void draw_line(Game& g) {
    DrawState& d = g.gfx.draw;
    if (d.draw_x1 == d.draw_x2) {
        d.cursor_x = d.draw_x1;
        fill_column(g, d.draw_x1, d.draw_y1, d.draw_y2);
        return;
    }
    if (d.draw_x1 > d.draw_x2) {
        std::swap(d.draw_x1, d.draw_x2);
        std::swap(d.draw_y1, d.draw_y2);
    }
    if (d.draw_y1 == d.draw_y2) {
        d.cursor_y = d.draw_y1;
        fill_span_row(g, d.draw_x1, d.draw_x2, d.draw_y1);
        return;
    }
    const int dx = d.draw_x2 - d.draw_x1;
    const int dy = std::abs(d.draw_y2 - d.draw_y1);
    const int y_step = d.draw_y2 > d.draw_y1 ? 1 : -1;
    const bool x_major = dy <= dx;
    const int major = x_major ? dx : dy;
    const int minor = x_major ? dy : dx;
    int e = 2 * minor - major;
    int x = d.draw_x1;
    int y = d.draw_y1;
    LinePen pen(g);
    for (int n = 0; n <= major; ++n) {
        pen.plot(x, y);
        const bool minor_step = e >= 0;  // a tie takes the minor step
        e += minor_step ? 2 * minor - 2 * major : 2 * minor;
        if (x_major) {
            ++x;
            if (minor_step) y += y_step;
        } else {
            y += y_step;
            if (minor_step) ++x;
        }
    }
}
