#include "host/sdl/sdl_screen.h"

#include <algorithm>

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
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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

SDL_Rect SdlScreen::target_rect(int out_w, int out_h) const {
    const int src_w = std::max(shown_.width, 1), src_h = std::max(shown_.height, 1);
    int w, h;
    if (integer_scale_) {
        // Whole numbers across and down whose ratio keeps the 4:3 shape as nearly as they can.
        const double down_per_across = (src_w * 3.0) / (src_h * 4.0);
        int across = 1, down = 1;
        for (int k = 1;; ++k) {
            const int d = std::max(1, static_cast<int>(k * down_per_across + 0.5));
            if (src_w * k > out_w || src_h * d > out_h) break;
            across = k;
            down = d;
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
            const SDL_Rect dst = target_rect(out_w, out_h);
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
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) return false;
    SDL_RenderPresent(renderer_);
    image = RgbImage(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) image.set(x, y, pixels[static_cast<size_t>(y * w + x)] & 0xFFFFFF);
    }
    return true;
}
