/*
 * Draws the program's picture, scaled, into the window's SDL surface and sends only the touched
 * rectangle to the desktop. prepare() compares the new picture with the copy in shown_ and has
 * draw() redo the part that differs; send() then passes on what has gathered since the last
 * sending. A stale flag, set when the window, its surface or the picture's size changes, forces a
 * whole redraw with borders. open() must succeed before the other methods are used, as they work
 * on its window.
 */
#include "host/sdl/sdl_screen.h"

#include <algorithm>
#include <cstring>

#include "host/sdl/desktop.h"

namespace {

// 0xXXRRGGBB, the layout of the picture's own pixels.
bool is_rgb32(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
}

// Copies the rows of `from` that differ into `to` (pictures of one size) and gives the smallest rectangle
// holding every pixel that differed (empty when none did).
PictureRect take_changes(const ScreenImage& from, ScreenImage& to) {
    // Both pictures must have the same size, since one width and height serve for both; prepare()
    // sees to that by taking its other branch when sizes differ.
    const auto w = static_cast<size_t>(from.width);
    int x0 = from.width, x1 = -1, y0 = -1, y1 = -1;
    for (int y = 0; y < from.height; ++y) {
        const uint32_t* a = from.pixels.data() + static_cast<size_t>(y) * w;
        uint32_t* b = to.pixels.data() + static_cast<size_t>(y) * w;
        if (std::memcmp(a, b, w * sizeof(uint32_t)) == 0) continue;
        // The row is known to differ somewhere, so both scans below stop inside it without a
        // bounds check.
        int first = 0, last = from.width - 1;
        while (a[first] == b[first]) ++first;
        while (a[last] == b[last]) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        if (y0 < 0) y0 = y;
        y1 = y;
        std::memcpy(b, a, w * sizeof(uint32_t));
    }
    if (y0 < 0) return {};
    // Differences at (1,2) and (3,5) alone give {1, 2, 3, 4}: columns 1 to 3, rows 2 to 5.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Black around the picture, where the window's shape differs from it.
void fill_borders(SDL_Surface* surface, const PictureRect& picture) {
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    const int right = picture.x + picture.w, bottom = picture.y + picture.h;
    // Top and bottom strips span the full width, the side strips only the picture's height, so
    // none overlap. For a picture {0, 75, 800, 450} on an 800x600 surface the top and bottom are
    // 75 high and the sides have no width and are skipped.
    const SDL_Rect borders[] = {{0, 0, surface->w, picture.y},
                                {0, bottom, surface->w, surface->h - bottom},
                                {0, picture.y, picture.x, picture.h},
                                {right, picture.y, surface->w - right, picture.h}};
    for (const SDL_Rect& r : borders) {
        if (r.w > 0 && r.h > 0) SDL_FillRect(surface, &r, black);
    }
}

}  // namespace

SdlScreen::~SdlScreen() {
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlScreen::open(bool fullscreen, Look look, std::string& error) {
    look_ = look;
    // Hidden until it has its place, so that a fullscreen start never flashes a window.
    window_ = SDL_CreateWindow("Aerodrome", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                               kDefaultHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window_ && fullscreen && !window_manager_runs(window_)) {
        // Nobody would act on a fullscreen request, and a window just shown keeps its first place for a
        // moment: it is made anew over the whole display.
        SDL_Rect display{0, 0, kDefaultWidth, kDefaultHeight};
        // A failed display lookup gives a negative index, which is raised to display 0.
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display);
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_DestroyWindow(window_);
        window_ = SDL_CreateWindow("Aerodrome", display.x, display.y, display.w, display.h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
        fullscreen_ = covering_display_ = true;
    } else if (window_ && fullscreen) {
        set_fullscreen(true);  // the window manager maps it straight into fullscreen
    }
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    SDL_ShowWindow(window_);
    return true;
}

void SdlScreen::set_title(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void SdlScreen::toggle_fullscreen() {
    set_fullscreen(!fullscreen_);
    window_changed();
}

// Takes one of two ways into fullscreen, by whether a window manager runs, and marks the picture
// stale; drawing it anew is left to the caller or the next prepare().
void SdlScreen::set_fullscreen(bool on) {
    fullscreen_ = on;
    if (on && !window_manager_runs(window_)) {
        // Nobody would act on a fullscreen request: the window covers its display itself.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        // Place and size are kept before the window is stretched, as leaving fullscreen restores
        // them.
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_Rect display{0, 0, kDefaultWidth, kDefaultHeight};
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        // The way back goes by this flag rather than by asking again for a window manager, so the
        // borderless window is undone by the same means that made it.
        covering_display_ = true;
    } else if (!on && covering_display_) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        covering_display_ = false;
    } else {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    stale_ = true;
}

// Brings the surface up to date with the image and returns true when something was drawn that
// send() should pass on. No picture, no surface or no changed pixel gives false.
bool SdlScreen::prepare(const ScreenImage& image) {
    if (image.width == 0) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    // SDL replaces the window's surface after a resize, and the new one holds none of the earlier
    // drawing, so a partial update would leave the rest of it unpainted.
    if (surface != surface_ || surface->w != surface_w_ || surface->h != surface_h_) stale_ = true;
    if (image.width != shown_.width || image.height != shown_.height) stale_ = true;
    PictureRect changed{0, 0, image.width, image.height};
    if (stale_) {
        // window_changed() passes shown_ itself, which needs no copy.
        if (&image != &shown_) shown_ = image;
    } else {
        changed = take_changes(image, shown_);  // only what changed is drawn and sent again
        if (changed.w == 0) return false;
    }
    draw(surface, changed);
    return true;
}

void SdlScreen::draw(SDL_Surface* surface, const PictureRect& changed) {
    const PictureRect rect =
        picture_rect(shown_.width, shown_.height, surface->w, surface->h, look_.integer_scale);
    // Worked out before the fields below are overwritten: it compares the new place of the picture
    // with the last one and needs the old stale flag.
    const bool whole = stale_ || !(rect == rect_);
    surface_ = surface;
    surface_w_ = surface->w;
    surface_h_ = surface->h;
    stale_ = false;
    rect_ = rect;
    if (rect.w > 0 && rect.h > 0)
        scaler_.set_size(shown_.width, shown_.height, rect.w, rect.h, look_.smoothing);
    PictureRect part{0, 0, rect.w, rect.h};
    if (whole) {
        fill_borders(surface, rect);
    } else {
        // A changed source rectangle becomes the part of the scaled picture it shows in, counted
        // from the picture's corner and not the window's.
        part = scaler_.showing(changed);
    }
    const SDL_Rect drawn = whole ? SDL_Rect{0, 0, surface->w, surface->h}
                                 : SDL_Rect{rect.x + part.x, rect.y + part.y, part.w, part.h};
    // A drawing not yet sent must not be lost: {0, 0, 10, 10} and {20, 5, 10, 10} are joined as
    // {0, 0, 30, 15}.
    if (unsent_) {
        const SDL_Rect before = dirty_;
        SDL_UnionRect(&before, &drawn, &dirty_);  // two drawings before one sending: both go
    } else {
        dirty_ = drawn;
    }
    // Set before the early return below, so borders painted around a picture with no room still
    // get sent.
    unsent_ = true;
    if (rect.w <= 0 || rect.h <= 0 || part.w <= 0 || part.h <= 0) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    // Points at the start of the picture's first row; the column offset is added later, as its
    // size in bytes depends on the surface's format.
    auto* pixels = static_cast<uint8_t*>(surface->pixels) +
                   static_cast<size_t>(rect.y) * static_cast<size_t>(surface->pitch);
    if (is_rgb32(surface->format)) {
        // The scaler counts its row step in pixels, so the pitch in bytes is divided by 4.
        scaler_.scale(shown_.pixels.data(), reinterpret_cast<uint32_t*>(pixels) + rect.x,
                      static_cast<size_t>(surface->pitch) / 4, part);
    } else {
        // Other formats are scaled into a buffer the size of the whole scaled picture, with the
        // part at its own place in it, and only that part is then converted into the surface.
        staging_.resize(static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h));
        scaler_.scale(shown_.pixels.data(), staging_.data(), static_cast<size_t>(rect.w), part);
        const int bytes = surface->format->BytesPerPixel;
        SDL_ConvertPixels(part.w, part.h, SDL_PIXELFORMAT_ARGB8888,
                          staging_.data() + static_cast<size_t>(part.y) * static_cast<size_t>(rect.w) +
                              static_cast<size_t>(part.x),
                          rect.w * 4, surface->format->format,
                          pixels + static_cast<size_t>(part.y) * static_cast<size_t>(surface->pitch) +
                              static_cast<size_t>((rect.x + part.x) * bytes),
                          surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void SdlScreen::send() {
    if (!unsent_) return;
    unsent_ = false;
    SDL_UpdateWindowSurfaceRects(window_, &dirty_, 1);
}

// Marking the picture stale first is what makes this work: prepare() would otherwise compare
// shown_ with itself and find nothing to draw. Before the first picture nothing happens.
void SdlScreen::window_changed() {
    stale_ = true;
    if (prepare(shown_)) send();
}

// Reads back the window as drawn, borders and scaling included. The caller's image is replaced
// only on success.
bool SdlScreen::capture(RgbImage& image) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    // A surface that is new or resized since the last drawing is painted first, so that the
    // capture shows the picture.
    if (surface != surface_ || surface->w != surface_w_ || surface->h != surface_h_) window_changed();
    const int w = surface->w, h = surface->h;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const int converted = SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch,
                                            SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (converted != 0) return false;
    image = RgbImage(w, h);
    for (int y = 0; y < h; ++y) {
        // The mask drops the alpha byte and leaves 0xRRGGBB.
        for (int x = 0; x < w; ++x) image.set(x, y, pixels[static_cast<size_t>(y * w + x)] & 0xFFFFFF);
    }
    return true;
}
