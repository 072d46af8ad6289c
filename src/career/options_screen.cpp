/*
 * Lets the player set difficulty and cloud cover with two slider bars. The screen is drawn once,
 * then a loop reads keys: up and down choose the row through marker_y, left and right move that
 * row's slider and redraw its bar. The sliders change the mission state directly, while the cloud
 * switch and count are derived from the cover only when fire confirms.
 */
#include "career/options_screen.h"

#include "career/choice_menu.h"
#include "career/dialogs.h"
#include "game/game.h"
#include "gfx/display.h"
#include "gfx/rect.h"
#include "gfx/text.h"
#include "pc/keyboard.h"
#include "platform/keyboard.h"

namespace {

constexpr uint16_t kDifficultyRow = 54, kCloudRow = 102;
// The top equals the bar's width, 240 - 80 = 160, and is a multiple of both steps, so Difficulty
// has 20 steps and Cloud Cover 10, each ending exactly at the top.
constexpr uint16_t kSliderTop = 160, kDifficultyStep = 8, kCloudStep = 16;
constexpr int16_t kBarLeft = 80, kBarRight = 240;

// The bar is as many pixels long as the slider's value.
void draw_bar(Game& g, uint16_t value, uint16_t row) {
    DrawState& d = g.gfx.draw;
    const auto top = static_cast<int16_t>(row + 12);
    const auto bottom = static_cast<int16_t>(row + 24);
    const auto end = static_cast<int16_t>(kBarLeft + value);
    d.pen_colour = g.gfx.display.highlight_colour;
    set_rect(g, kBarLeft, top, end, bottom);
    fill_rect(g);
    // The rest of the bar is painted over in colour 0, or a lowered slider would leave its old
    // pixels behind.
    d.pen_colour = 0;
    set_rect(g, end, top, kBarRight, bottom);
    fill_rect(g);
    d.pen_colour = g.gfx.display.text_colour;
    set_rect(g, kBarLeft, top, kBarRight, bottom);
    frame_rect(g);
    present_frame(g);
}

void draw_options(Game& g) {
    DrawState& d = g.gfx.draw;
    const MissionState& m = g.career.mission;
    d.pen_colour = g.gfx.display.text_colour;
    clear_screen(g);
    open_window(g, 56, 20, 264, 150);
    draw_text_at(g, 136, 32, "OPTIONS");
    draw_text_at(g, 120, 48, "Difficulty");
    draw_text_at(g, 80, 80, "Easy");
    draw_text_at(g, 208, 80, "Hard");
    draw_text_at(g, 112, 96, "Cloud Cover");
    draw_text_at(g, 80, 128, "None");
    draw_text_at(g, 208, 128, "Many");
    for (const uint16_t row : {kDifficultyRow, kCloudRow}) {
        // Colour 0 blanks a patch around the row, 6 pixels up and down, before the choice frame is
        // drawn on it.
        d.pen_colour = 0;
        d.draw_x1 = 238;
        d.draw_y1 = static_cast<int16_t>(row - 6);
        d.draw_x2 = 253;
        d.draw_y2 = static_cast<int16_t>(row + 6);
        fill_rect(g);
        draw_choice_frame(g, row);
    }
    draw_bar(g, m.difficulty, kDifficultyRow);
    draw_bar(g, m.cloud_cover, kCloudRow);
    g.shell.marker_y = kDifficultyRow;
    move_choice_marker(g, kDifficultyRow);
}

void move_slider(Game& g, bool right) {
    MissionState& m = g.career.mission;
    if (g.shell.marker_y == kDifficultyRow) {
        // The end test comes before the step: the values are unsigned, so going left from 0 would
        // wrap to 65528 instead of stopping.
        if (right ? m.difficulty >= kSliderTop : m.difficulty == 0) return;
        m.difficulty =
            static_cast<uint16_t>(right ? m.difficulty + kDifficultyStep : m.difficulty - kDifficultyStep);
        draw_bar(g, m.difficulty, kDifficultyRow);
    } else if (g.shell.marker_y == kCloudRow) {
        if (right ? m.cloud_cover >= kSliderTop : m.cloud_cover == 0) return;
        m.cloud_cover =
            static_cast<uint16_t>(right ? m.cloud_cover + kCloudStep : m.cloud_cover - kCloudStep);
        draw_bar(g, m.cloud_cover, kCloudRow);
    }
}

// Cloud Cover None leaves the cloud count as it was: the clouds are still built, just never drawn.
void confirm_clouds(MissionState& m) {
    m.clouds_on = 0;
    if (m.cloud_cover != 0) {
        m.clouds_on = 1;
        // One cloud for every 8 units of cover: the lowest step, 16, gives 2 clouds, 80 gives 10
        // and the top, 160, gives 20.
        m.cloud_count = static_cast<uint16_t>(m.cloud_cover / 8);
    }
}

}  // namespace

uint8_t options_screen(Game& g) {
    draw_options(g);
    for (;;) {
        const uint8_t key = read_choice_key(g);
        if (key == kEscKey) return kEscKey;
        if (g.platform.fire_pressed) {
            confirm_clouds(g.career.mission);
            g.gfx.draw.pen_colour = 0;
            clear_screen(g);
            return key;
        }
        const uint16_t old_row = g.shell.marker_y;
        // With just two rows, down selects the lower and up the upper wherever the marker stands,
        // so neither needs a range check.
        switch (g.platform.nav_scan) {
            case scan::kDown:
                g.shell.marker_y = kCloudRow;
                move_choice_marker(g, old_row);
                break;
            case scan::kUp:
                g.shell.marker_y = kDifficultyRow;
                move_choice_marker(g, old_row);
                break;
            case scan::kRight:
                move_slider(g, true);
                break;
            case scan::kLeft:
                move_slider(g, false);
                break;
            default:
                break;
        }
    }
}
