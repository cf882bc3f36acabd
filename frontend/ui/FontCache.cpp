/*
 * Supplies glyph bitmaps and their metrics from one shared atlas texture. GetGlyph answers from
 * glyphs_ when it can; otherwise FontFor opens or finds the face, SDL2_ttf renders the glyph, Pack
 * finds it a place and the pixels are uploaded there. A glyph that finds no place sets full_,
 * which the next BeginFrame answers by forgetting the glyphs and the shelf positions together.
 * BeginFrame therefore belongs before a frame's first GetGlyph, as it ends the references handed
 * out earlier.
 */
#include "frontend/ui/FontCache.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

FontCache::FontCache(SDL_Renderer* renderer, Faces faces) : faces_(std::move(faces)) {
    atlas_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlasSize,
                               kAtlasSize);
    if (atlas_ == nullptr) {
        Log::Error("Frontend", std::string("cannot make the glyph texture: ") + SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
    }
    if (TTF_Init() != 0) {
        Log::Error("Frontend", std::string("cannot start SDL2_ttf: ") + TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    glyphs_.reserve(512);
    // Opening one size of the regular face serves as the test for the whole cache; the font stays
    // in fonts_ for later use.
    available_ = FontFor(16, Regular) != nullptr;
    if (!available_) {
        Log::Error("Frontend", "cannot open the font " + faces_.regular.string() +
                                   " (install fonts-dejavu-core); texts are not drawn");
    }
}

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (ttfStarted_) {
        TTF_Quit();
    }
    if (atlas_ != nullptr) {
        SDL_DestroyTexture(atlas_);
    }
}

// Places glyphs left to right and opens a new shelf below the tallest one so far. A 20 x 30 glyph
// goes to (0, 0) and a 25 x 35 one to (21, 0); the next shelf then starts at y = 36. Space left at
// the end of a closed shelf stays unused until the atlas starts over.
bool FontCache::Pack(int width, int height, int& x, int& y) {
    constexpr int kGap = 1; // keeps linear filtering from reaching a neighbour
    if (width + kGap > kAtlasSize || height + kGap > kAtlasSize) {
        return false;
    }
    if (shelfX_ + width + kGap > kAtlasSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kGap > kAtlasSize) {
        return false;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kGap;
    shelfHeight_ = std::max(shelfHeight_, height + kGap);
    return true;
}

int FontCache::ClampSize(int pixelSize) {
    return std::clamp(pixelSize, 4, 256);
}

int FontCache::RasterSize(int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    if (pixelSize <= kExactSizes) {
        return pixelSize;
    }
    constexpr double kRung = 1.08;
    // The logarithm counts rungs above 64: size 100 lies 5.8 rungs up, rounds to 6 and is
    // rasterised at 64 * 1.08^6, about 102; size 97 rounds to 5 rungs and gets 94.
    const double steps = std::round(std::log(static_cast<double>(pixelSize) / kExactSizes) / std::log(kRung));
    return ClampSize(static_cast<int>(std::lround(kExactSizes * std::pow(kRung, steps))));
}

// Emptying waits for a frame's start because quads made earlier in a frame already hold atlas
// coordinates; reusing those places midway would show them the wrong glyphs.
void FontCache::BeginFrame() {
    if (!full_) {
        return;
    }
    full_ = false;
    ++restarts_;
    glyphs_.clear();
    shelfX_ = 0;
    shelfY_ = 0;
    shelfHeight_ = 0;
    if (restarts_ == 1) {
        Log::Warning("Frontend", "the glyph texture filled up; it starts over (texts at many sizes)");
    }
}

const std::filesystem::path& FontCache::PathOf(Style style) const {
    switch (style) {
    case Bold:
        return faces_.bold;
    case Italic:
        return faces_.italic;
    case BoldItalic:
        return faces_.boldItalic;
    case Regular:
        break;
    }
    return faces_.regular;
}

TTF_Font* FontCache::FontFor(int pixelSize, Style style) {
    if (!ttfStarted_) {
        return nullptr;
    }
    pixelSize = ClampSize(pixelSize);
    const int key = pixelSize * 4 + static_cast<int>(style);
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFont(PathOf(style).c_str(), pixelSize);
    if (font == nullptr && style != Regular) {
        if (!warnedStyle_) {
            warnedStyle_ = true;
            Log::Warning("Frontend", "cannot open " + PathOf(style).string() + "; using the regular face");
        }
        font = FontFor(pixelSize, Regular);
    }
    // A null font is stored too, so a face that cannot be opened is tried once per size instead of
    // at each glyph.
    fonts_.emplace(key, font);
    return font;
}

int FontCache::FontHeight(int pixelSize, Style style) {
    TTF_Font* font = FontFor(pixelSize, style);
    return font != nullptr ? TTF_FontHeight(font) : ClampSize(pixelSize);
}

const FontCache::Glyph& FontCache::GetGlyph(int pixelSize, Style style, char32_t codePoint) {
    pixelSize = ClampSize(pixelSize);
    // The clamped size is at most 256, so size and style fit in the low 16 bits below the code
    // point: 'A' at 16 pixels bold is 65 << 16 | 64 | 1.
    const std::uint64_t key = static_cast<std::uint64_t>(codePoint) << 16 |
                              static_cast<std::uint64_t>(pixelSize) << 2 | static_cast<std::uint64_t>(style);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) {
        return found->second;
    }
    Glyph glyph;
    TTF_Font* font = FontFor(pixelSize, style);
    if (font != nullptr) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
            glyph.advance = advance;
        }
        const SDL_Color white{255, 255, 255, 255};
        if (SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codePoint, white)) {
            // The surface is one line tall with the glyph on the font's baseline.
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(rendered);
            if (argb != nullptr && atlas_ != nullptr) {
                if (Pack(argb->w, argb->h, glyph.x, glyph.y)) {
                    const SDL_Rect where{glyph.x, glyph.y, argb->w, argb->h};
                    // The upload copies raw pixels without converting them, which is why the
                    // surface was first brought to the atlas's own format.
                    SDL_UpdateTexture(atlas_, &where, argb->pixels, argb->pitch);
                    glyph.width = argb->w;
                    glyph.height = argb->h;
                } else {
                    full_ = true;
                }
            }
            SDL_FreeSurface(argb);
        }
    }
    // Stored even when rendering or packing failed: the glyph then has width 0 but keeps the
    // advance it got, so the text's spacing holds and the work is not repeated on the next call.
    return glyphs_.emplace(key, glyph).first->second;
}
