// The window: the PC's screen enlarged into the window's own pixels in the 4:3 shape of a period monitor,
// letterboxed (or by whole numbers only), in one pass of SharpScaler, and handed to the desktop only when
// the picture or the window changed. Alt+Enter switches fullscreen, which shows the whole picture at once.
#pragma once

#include <SDL.h>

#include <string>

#include "host/common/picture_rect.h"
#include "host/common/png_writer.h"
#include "host/common/screen_image.h"
#include "host/common/sharp_scaler.h"

class SdlScreen {
  public:
    static constexpr int kDefaultWidth = 960, kDefaultHeight = 720;
    struct Look {
        bool integer_scale = false;
        bool smoothing = true;
    };

    SdlScreen() = default;
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;
    ~SdlScreen();

    bool open(bool fullscreen, Look look, std::string& error);
    // Draws the image into the window's pixels when it or the window changed since the last time; true
    // when there is something new to send.
    bool prepare(const ScreenImage& image);
    // Hands what was drawn to the desktop (nothing when nothing new was drawn).
    void send();
    void show(const ScreenImage& image) {
        if (prepare(image)) send();
    }
    // The window was resized or uncovered: drawn and sent again at once.
    void window_changed();
    void toggle_fullscreen();
    void set_title(const std::string& title);
    // The window's pixels as last drawn.
    bool capture(RgbImage& image);
    // The picture last drawn, and where it lies in the window.
    const ScreenImage& shown() const { return shown_; }
    PictureRect picture() const { return rect_; }
    SDL_Window* window() const { return window_; }

  private:
    void set_fullscreen(bool on);
    void draw(SDL_Surface* surface, const PictureRect& changed);

    SDL_Window* window_ = nullptr;
    Look look_;
    bool fullscreen_ = false;
    SDL_Rect windowed_{0, 0, kDefaultWidth, kDefaultHeight};  // the window's place before fullscreen
    bool covering_display_ = false;   // fullscreen without a window manager: the window itself covers it
    SDL_Surface* surface_ = nullptr;  // the window's pixels when last drawn
    int surface_w_ = 0, surface_h_ = 0;
    bool stale_ = true;  // the window's pixels must all be drawn again
    PictureRect rect_;
    SDL_Rect dirty_{0, 0, 0, 0};
    bool unsent_ = false;
    ScreenImage shown_;
    SharpScaler scaler_;
    std::vector<uint32_t> staging_;  // for a window whose pixels are not 32-bit RGB
};
