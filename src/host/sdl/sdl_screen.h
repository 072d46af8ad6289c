// The window: the PC's screen scaled into it in the 4:3 shape of a period monitor, letterboxed (or by
// whole numbers only), with Alt+Enter for fullscreen.
#pragma once

#include <SDL.h>

#include <string>

#include "host/common/screen_image.h"
#include "host/common/png_writer.h"

// Where a picture of src_w x src_h goes in a window of out_w x out_h: the largest 4:3 rectangle, centred;
// or, scaling by whole numbers, whole multiples across and down whose shape comes nearest 4:3.
SDL_Rect picture_rect(int src_w, int src_h, int out_w, int out_h, bool integer_scale);

class SdlScreen {
  public:
    static constexpr int kDefaultWidth = 960, kDefaultHeight = 720;

    SdlScreen() = default;
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;
    ~SdlScreen();

    bool open(bool fullscreen, bool integer_scale, std::string& error);
    // Shows the image (kept for redrawing after the window is exposed or resized).
    void show(const ScreenImage& image);
    void redraw();
    void toggle_fullscreen();
    // "Aerodrome", or "Aerodrome: " and the note (a file the game cannot read or save).
    void set_title_note(const std::string& note);
    // What the window shows now, as read back from the renderer.
    bool capture(RgbImage& image);
    const ScreenImage& shown() const { return shown_; }

  private:
    void draw();
    SDL_Texture* enlarged(int w, int h);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_w_ = 0, texture_h_ = 0;
    // For scales that are not whole numbers: the picture first enlarged by whole numbers to at least the
    // window's size with sharp edges, then smoothed down to it, so that no pixel row is wider than another.
    SDL_Texture* enlarged_ = nullptr;
    int enlarged_w_ = 0, enlarged_h_ = 0;
    bool integer_scale_ = false;
    bool fullscreen_ = false;
    ScreenImage shown_;
};
