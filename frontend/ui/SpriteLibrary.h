#pragma once
// SpriteLibrary: the bitmaps behind the sprite names the scenes use, drawn once, when the renderer
// is made, by code of our own (no image files): the coin and the layered dune horizon (any name
// with "dune" in it). Each is white-based art with coverage in alpha, so an Image's colour tints
// it. Cards and circles ("rounded", "panel", "circle") are not bitmaps but meshes sized to their
// rectangle (ImagePainter). A name nobody drew is logged once and shows as a plain rectangle.

#include <SDL.h>
#include <string>
#include <unordered_set>

class SpriteLibrary {
public:
    explicit SpriteLibrary(SDL_Renderer* renderer);
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;
    ~SpriteLibrary();

    /// The texture drawn for `name`, or nullptr when the library has none.
    SDL_Texture* Find(const std::string& name) const;
    /// Logs once per name that `name` has no picture.
    void ReportMissing(const std::string& name);

private:
    static SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface);
    static SDL_Surface* DrawCoin(int size);
    static SDL_Surface* DrawDunes(int width, int height);

    SDL_Texture* coin_ = nullptr;
    SDL_Texture* dunes_ = nullptr;
    std::unordered_set<std::string> reported_;
};
