#include "host/sdl/sdl_screen.h"

#include <algorithm>
#include <cmath>

SdlScreen::~SdlScreen() {
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlScreen::open(bool fullscreen, bool integer_scale, std::string& error) {
    integer_scale_ = integer_scale;
    fullscreen_ = fullscreen;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("Aerodrome", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                               kDefaultHeight, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    return true;
}

SDL_Rect picture_rect(int src_w, int src_h, int out_w, int out_h, bool integer_scale) {
    src_w = std::max(src_w, 1);
    src_h = std::max(src_h, 1);
    int w, h;
    if (integer_scale) {
        // Whole numbers across and down whose shape comes nearest 4:3; of equal shapes the larger.
        const double wanted = 4.0 / 3.0;
        int across = 1, down = 1;
        double best_error = -1;
        for (int a = 1; a * src_w <= out_w; ++a) {
            for (int d = 1; d * src_h <= out_h; ++d) {
                const double error = std::abs(static_cast<double>(a * src_w) / (d * src_h) - wanted) / wanted;
                const bool better = best_error < 0 || error < best_error - 1e-9 ||
                                    (error < best_error + 1e-9 && a * d > across * down);
                if (better) {
                    best_error = error;
                    across = a;
                    down = d;
                }
            }
        }
        w = src_w * across;
        h = src_h * down;
    } else if (out_w * 3 > out_h * 4) {
        h = out_h;
        w = out_h * 4 / 3;
    } else {
        w = out_w;
        h = out_w * 3 / 4;
    }
    return SDL_Rect{(out_w - w) / 2, (out_h - h) / 2, w, h};
}

void SdlScreen::draw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (shown_.width > 0) {
        if (!texture_ || texture_w_ != shown_.width || texture_h_ != shown_.height) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         shown_.width, shown_.height);
            texture_w_ = shown_.width;
            texture_h_ = shown_.height;
        }
        if (texture_) {
            SDL_UpdateTexture(texture_, nullptr, shown_.pixels.data(), shown_.width * 4);
            int out_w = 0, out_h = 0;
            SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
            const SDL_Rect dst = picture_rect(shown_.width, shown_.height, out_w, out_h, integer_scale_);
            const int across = (dst.w + shown_.width - 1) / shown_.width;
            const int down = (dst.h + shown_.height - 1) / shown_.height;
            SDL_Texture* big = nullptr;
            if (!integer_scale_ && (dst.w % shown_.width != 0 || dst.h % shown_.height != 0)) {
                big = enlarged(shown_.width * across, shown_.height * down);
            }
            if (big && SDL_SetRenderTarget(renderer_, big) == 0) {
                SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
                SDL_SetRenderTarget(renderer_, nullptr);
                SDL_RenderCopy(renderer_, big, nullptr, &dst);
            } else {
                SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
            }
        }
    }
}

SDL_Texture* SdlScreen::enlarged(int w, int h) {
    if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
    if (!enlarged_ || enlarged_w_ != w || enlarged_h_ != h) {
        if (enlarged_) SDL_DestroyTexture(enlarged_);
        enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (enlarged_) SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
        enlarged_w_ = w;
        enlarged_h_ = h;
    }
    return enlarged_;
}

void SdlScreen::show(const ScreenImage& image) {
    shown_.width = image.width;
    shown_.height = image.height;
    shown_.pixels = image.pixels;
    redraw();
}

void SdlScreen::redraw() {
    if (!renderer_) return;
    draw();
    SDL_RenderPresent(renderer_);
}

void SdlScreen::set_title_note(const std::string& note) {
    if (window_) SDL_SetWindowTitle(window_, note.empty() ? "Aerodrome" : ("Aerodrome: " + note).c_str());
}

void SdlScreen::toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    redraw();
}

bool SdlScreen::capture(RgbImage& image) {
    if (!renderer_) return false;
    draw();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
        return false;
    SDL_RenderPresent(renderer_);
    image = RgbImage(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) image.set(x, y, pixels[static_cast<size_t>(y * w + x)] & 0xFFFFFF);
    }
    return true;
}
