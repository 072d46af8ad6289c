#include "career/choice_menu.h"

#include "data/image_areas.h"
#include "gfx/display.h"
#include "gfx/rect.h"
#include "gfx/span_image.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"
#include "shell/game.h"

namespace {

constexpr int16_t kFrameLeft = 238, kFrameRight = 253, kTickX = 246;

void set_frame(DrawState& d, uint16_t y) {
    const auto row = static_cast<int16_t>(y);
    d.draw_x1 = kFrameLeft;
    d.draw_y1 = static_cast<int16_t>(row - 6);
    d.draw_x2 = kFrameRight;
    d.draw_y2 = static_cast<int16_t>(row + 6);
}

}  // namespace

void draw_choice_frame(Game& g, uint16_t y) {
    DrawState& d = g.gfx.draw;
    d.pen_colour = g.gfx.display.text_colour;
    set_frame(d, y);
    frame_rect(g);
}

void move_choice_marker(Game& g, uint16_t old_y) {
    DrawState& d = g.gfx.draw;
    d.pen_colour = 0;
    set_frame(d, old_y);
    fill_rect(g);
    draw_choice_frame(g, old_y);
    d.image_bank = image_area::kDataArea;
    d.cursor_x = kTickX;
    d.cursor_y = static_cast<int16_t>(g.shell.marker_y);
    draw_span_image(g, data_area_pictures.tick_mark);
    present_frame(g);
}

uint8_t read_choice_key(Game& g) {
    g.platform.fire_pressed = 0;
    const uint8_t key = read_command_key(g);
    if (key != kEscKey) joystick_menu_select(g);
    return key;
}
