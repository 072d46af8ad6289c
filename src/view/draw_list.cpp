#include "view/draw_list.h"

#include <utility>

#include "game/game.h"
#include "view/object_pictures.h"

void sort_draw_list(Game& g) {
    auto& list = g.view.draw_list;
    // An exchange sort: each pass carries the nearest entry of its range to the back, one entry fewer
    // each time, until a pass exchanges nothing.
    for (int span = g.view.draw_count; span > 1; --span) {
        bool exchanged = false;
        for (int i = 0; i + 1 < span; ++i) {
            if (depth_of(list[i + 1]) > depth_of(list[i])) {
                std::swap(list[i], list[i + 1]);
                exchanged = true;
            }
        }
        if (!exchanged) return;
    }
}

void render_draw_list(Game& g) {
    for (const DrawEntry& e : g.view.draw_list) {
        if (e.depth_word == kDrawListEnd) return;
        const auto d = static_cast<uint16_t>(depth_of(e) >> size_class_of(e));
        if (e.turned == 1) {
            draw_turned_picture(g, e.picture_bank, e.picture, e.screen_x, e.screen_y, d, e.mirrored,
                                e.rotation);
        } else {
            draw_plain_picture(g, e.picture_bank, e.picture, e.screen_x, e.screen_y, d);
        }
    }
}
