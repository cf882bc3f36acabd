/*
 * Averages frame times over short spans and keeps the result as a ready-made text texture, so most
 * frames only copy it to the screen. A dirty flag links the two halves: a new mean or a released
 * texture sets it, and the next Draw rebuilds the text. The font is opened on the first Draw, so a
 * readout that is never shown loads none.
 */
#include "frontend/window/FrameTimeOverlay.h"

#include "engine/core/Log.h"
#include "frontend/ui/FontCache.h"

#include <SDL_ttf.h>
#include <cstdio>

FrameTimeOverlay::~FrameTimeOverlay() {
    ReleaseTexture();
    if (font_ != nullptr) {
        TTF_CloseFont(font_);
    }
    // The font has to be closed before this, and TTF_Quit only balances a TTF_Init that succeeded
    // here.
    if (started_) {
        TTF_Quit();
    }
}

void FrameTimeOverlay::ReleaseTexture() {
    if (text_ != nullptr) {
        SDL_DestroyTexture(text_);
        text_ = nullptr;
    }
    // The next Draw then builds a new texture, which may be for another renderer.
    dirty_ = true;
}

void FrameTimeOverlay::AddFrame(double frameSeconds) {
    sum_ += frameSeconds;
    ++frames_;
    if (sum_ >= kRefreshSeconds) {
        // Fifteen frames of 0.0167 s sum to 0.2505 s, which passes the limit and shows 16.7 ms.
        shownMs_ = sum_ * 1000.0 / frames_;
        sum_ = 0.0;
        frames_ = 0;
        dirty_ = true;
    }
}

void FrameTimeOverlay::Refresh(SDL_Renderer* renderer) {
    // Tried once: failed_ stays set, so a missing font is logged a single time and not on every
    // Draw.
    if (!started_ && !failed_) {
        started_ = TTF_Init() == 0;
        font_ = started_ ? TTF_OpenFont(FontCache::Faces{}.regular.c_str(), 18) : nullptr;
        if (font_ == nullptr) {
            failed_ = true;
            Log::Warning("Frontend", std::string("the frame-time readout has no font: ") + TTF_GetError());
        }
    }
    if (font_ == nullptr) {
        return;
    }
    char label[32];
    std::snprintf(label, sizeof(label), "%.1f ms", shownMs_);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, label, SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        // The old texture stays on show and dirty_ stays set, so the next Draw tries again.
        return;
    }
    if (text_ != nullptr) {
        SDL_DestroyTexture(text_);
    }
    text_ = SDL_CreateTextureFromSurface(renderer, surface);
    textWidth_ = surface->w;
    textHeight_ = surface->h;
    SDL_FreeSurface(surface);
    dirty_ = false;
}

void FrameTimeOverlay::Draw(SDL_Renderer* renderer) {
    if (dirty_) {
        Refresh(renderer);
    }
    int width = 0;
    int height = 0;
    if (text_ == nullptr || SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return;
    }
    constexpr int kMargin = 12;
    constexpr int kPad = 6;
    // With a 720 pixel high output and text 24 high, the plate starts at 720 - 12 - 24 - 12 = 672
    // and is 36 high, ending 12 above the edge.
    const SDL_Rect plate{kMargin, height - kMargin - textHeight_ - 2 * kPad, textWidth_ + 2 * kPad,
                         textHeight_ + 2 * kPad};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 200);
    SDL_RenderFillRect(renderer, &plate);
    const SDL_Rect where{plate.x + kPad, plate.y + kPad, textWidth_, textHeight_};
    SDL_RenderCopy(renderer, text_, nullptr, &where);
}
