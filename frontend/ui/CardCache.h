#pragma once
// CardCache: the UI's cards (a rounded or panel image with its soft shadow) drawn once into a
// texture and copied from then on. A card is dozens of blended triangles, and SDL's software
// renderer pays for each one through a scratch surface of its own; one blended copy of the finished
// card costs a small part of that. A card is drawn into a clear render target at the same fraction
// of a pixel as on the picture, so its edges fall on the same pixels; the target's colours (which
// blending onto clear pixels leaves multiplied by their coverage) are divided back by it, so a
// blended copy puts on the picture what the triangles would have. A card is kept only once it has
// been asked for in two frames running, so a card that moves or animates stays triangles.

#include <SDL.h>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

class GeometryBatch;

class CardCache {
public:
    /// What decides a card's pixels: its size, where it sits inside a pixel, its look and colour.
    struct Key {
        glm::vec2 size{0.0f};
        glm::vec2 fraction{0.0f}; // of its top-left corner
        float radius = 0.0f;
        float uiScale = 1.0f;
        glm::vec4 color{0.0f};
        bool operator==(const Key&) const = default;
    };

    CardCache();
    CardCache(const CardCache&) = delete;
    CardCache& operator=(const CardCache&) = delete;
    ~CardCache();

    /// Starts a frame: cards asked for in the frame before may now be kept.
    void BeginFrame() { ++frame_; }

    /// Copies the card of `key` with its top-left corner at `corner` onto `batch`'s picture,
    /// drawing it first with `draw(GeometryBatch&, glm::vec2 corner)` into a texture when it is
    /// wanted again; false when it is not kept, and the caller draws it. `margin`: how far the
    /// card's shadow and soft edge reach outside its rectangle, in pixels.
    template <class Draw>
    bool Paint(GeometryBatch& batch, const Key& key, glm::vec2 corner, float margin, Draw&& draw);

private:
    struct Entry {
        Key key;
        SDL_Texture* texture = nullptr;
        SDL_Rect box{0, 0, 0, 0}; // the texture's pixels relative to the card's whole-pixel corner
        std::uint64_t usedFrame = 0;
    };
    /// The entry to copy or to draw now, or nullptr (seen for the first time, or no room).
    Entry* Want(const Key& key, float margin);
    /// Points the renderer at a new target for `entry` and returns the batch to draw with.
    GeometryBatch* BeginMaking(GeometryBatch& picture, Entry& entry);
    /// Turns the drawn target into the entry's texture; false when that failed.
    bool FinishMaking(GeometryBatch& picture, Entry& entry);
    void Copy(GeometryBatch& picture, const Entry& entry, glm::vec2 corner) const;
    void Forget(Entry& entry);

    std::vector<Entry> entries_; // the least recently used is reused first
    std::vector<std::uint32_t> pixels_;
    std::unique_ptr<GeometryBatch> scratch_; // draws into a target
    SDL_Texture* target_ = nullptr;          // the one being drawn
    SDL_Texture* previousTarget_ = nullptr;
    std::uint64_t frame_ = 1;
};

template <class Draw>
bool CardCache::Paint(GeometryBatch& batch, const Key& key, glm::vec2 corner, float margin, Draw&& draw) {
    Entry* entry = Want(key, margin);
    if (entry == nullptr) {
        return false;
    }
    if (entry->texture == nullptr) {
        GeometryBatch* target = BeginMaking(batch, *entry);
        if (target == nullptr) {
            return false;
        }
        draw(*target,
             key.fraction - glm::vec2(static_cast<float>(entry->box.x), static_cast<float>(entry->box.y)));
        if (!FinishMaking(batch, *entry)) {
            return false;
        }
    }
    Copy(batch, *entry, corner);
    return true;
}
