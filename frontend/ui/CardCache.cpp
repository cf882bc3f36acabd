/*
 * Replaces a costly run of card triangles with one texture copy. Want looks up the key and decides
 * whether a texture is due; BeginMaking then aims the renderer at a fresh target, the caller draws
 * through scratch_, and FinishMaking reads the pixels back, corrects them and uploads them for
 * Copy. The two making steps share target_ and previousTarget_, so once BeginMaking has returned a
 * batch, FinishMaking must run before the picture is drawn on again.
 */
#include "frontend/ui/CardCache.h"

#include "frontend/render/GeometryBatch.h"

#include <algorithm>
#include <cmath>

namespace {

// Cards on screen at once, with room for a hovered or pressed look of each.
constexpr std::size_t kMostCards = 48;

// The colour a blended copy needs for the picture to end as the drawn card would have left it:
// blending onto clear pixels left colour times coverage (SDL blends by a 256th per step).
std::uint32_t Unmultiplied(std::uint32_t pixel) {
    const std::uint32_t a = pixel >> 24;
    if (a == 0 || a == 255) {
        return a == 0 ? 0 : pixel;
    }
    // With a = 128 a stored 64 becomes (64 * 256 + 64) / 128 = 128, which blending at half
    // coverage brings back to 64. Rounding can pass 255 (128 gives 256), and without the limit
    // that bit would spill into the next channel.
    auto channel = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 256 + a / 2) / a); };
    return (a << 24) | (channel((pixel >> 16) & 0xff) << 16) | (channel((pixel >> 8) & 0xff) << 8) |
           channel(pixel & 0xff);
}

} // namespace

CardCache::CardCache() : scratch_(std::make_unique<GeometryBatch>()) {
    // Want stops adding at this count, so the vector does not reallocate and the Entry pointers it
    // returns stay valid.
    entries_.reserve(kMostCards);
}

CardCache::~CardCache() {
    for (Entry& entry : entries_) {
        Forget(entry);
    }
}

void CardCache::Forget(Entry& entry) {
    if (entry.texture != nullptr) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
}

// A new card asked for in frame 7 is noted and refused; asked for again in frame 8 it passes, as 7
// + 1 >= 8. Without a texture, a skipped frame makes it start over.
CardCache::Entry* CardCache::Want(const Key& key, float margin) {
    Entry* spare = nullptr;
    for (Entry& entry : entries_) {
        if (entry.key == key) {
            // Asked for in the frame before (or already in this one): worth a texture.
            const bool again = entry.usedFrame + 1 >= frame_;
            entry.usedFrame = frame_;
            return entry.texture != nullptr || again ? &entry : nullptr;
        }
        if (entry.usedFrame != frame_ && (spare == nullptr || entry.usedFrame < spare->usedFrame)) {
            spare = &entry;
        }
    }
    if (entries_.size() < kMostCards) {
        spare = &entries_.emplace_back();
    }
    if (spare == nullptr) {
        return nullptr;
    }
    Forget(*spare);
    // A 100 x 40 card at fraction 0.5 with margin 11 gets reach 12 and a box of 125 x 65 pixels
    // starting at (-12, -12).
    const int reach = static_cast<int>(std::ceil(std::max(margin, 0.0f))) + 1;
    spare->key = key;
    spare->usedFrame = frame_;
    spare->box =
        SDL_Rect{-reach, -reach, static_cast<int>(std::ceil(key.size.x + key.fraction.x)) + 2 * reach,
                 static_cast<int>(std::ceil(key.size.y + key.fraction.y)) + 2 * reach};
    return nullptr;
}

GeometryBatch* CardCache::BeginMaking(GeometryBatch& picture, Entry& entry) {
    SDL_Renderer* renderer = picture.renderer();
    if (renderer == nullptr || !SDL_RenderTargetSupported(renderer)) {
        return nullptr;
    }
    picture.Flush(); // what is queued belongs to the picture
    target_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, entry.box.w,
                                entry.box.h);
    if (target_ == nullptr) {
        return nullptr;
    }
    previousTarget_ = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, target_) != 0) {
        SDL_DestroyTexture(target_);
        target_ = nullptr;
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    scratch_->Begin(renderer, {static_cast<float>(entry.box.w), static_cast<float>(entry.box.h)});
    return scratch_.get();
}

bool CardCache::FinishMaking(GeometryBatch& picture, Entry& entry) {
    SDL_Renderer* renderer = picture.renderer();
    scratch_->Flush();
    pixels_.resize(static_cast<std::size_t>(entry.box.w) * static_cast<std::size_t>(entry.box.h));
    // This reads the current target, so the flush must come before it and the switch back after
    // it. On failure the entry keeps no texture and the caller draws triangles.
    const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(),
                                           entry.box.w * 4) == 0;
    SDL_SetRenderTarget(renderer, previousTarget_);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_DestroyTexture(target_);
    target_ = nullptr;
    if (!read) {
        return false;
    }
    std::transform(pixels_.begin(), pixels_.end(), pixels_.begin(), Unmultiplied);
    entry.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      entry.box.w, entry.box.h);
    if (entry.texture == nullptr) {
        return false;
    }
    SDL_UpdateTexture(entry.texture, nullptr, pixels_.data(), entry.box.w * 4);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return true;
}

void CardCache::Copy(GeometryBatch& picture, const Entry& entry, glm::vec2 corner) const {
    picture.Flush(); // keeps the picture's order
    // The fraction is already drawn into the texture, so the corner is floored: 30.5 with box.x =
    // -12 copies to x = 18.
    const SDL_Rect at{static_cast<int>(std::floor(corner.x)) + entry.box.x,
                      static_cast<int>(std::floor(corner.y)) + entry.box.y, entry.box.w, entry.box.h};
    SDL_RenderCopy(picture.renderer(), entry.texture, nullptr, &at);
}
