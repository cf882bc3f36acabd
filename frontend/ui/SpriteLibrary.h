#pragma once
// SpriteLibrary: the bitmaps behind the sprite names the scenes use, drawn once, when the renderer
// is made, by code of our own (no image files): the coin, the layered dune horizon (any name with
// "dune" in it), the HUD's arrow (pointing right, white with a dark rim that keeps it readable on
// sand and road) and the sound on and off icons. The coin and the dunes are white-based art with
// coverage in alpha, so an Image's colour tints them; icons ("icon_...") are white symbols that sit
// on a card in the Image's colour. Cards and circles ("rounded", "panel", "circle") are not bitmaps
// but meshes sized to their rectangle (ImagePainter). A name nobody drew is logged once and shows
// as a plain rectangle.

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
    /// Whether `name` is an icon: a symbol on a card rather than a picture filling the rectangle.
    static bool IsIcon(const std::string& name) { return name.rfind("icon_", 0) == 0; }
    /// How much the Image's colour is brightened under the texture (art stored darker to fit a byte).
    static float Gain(const std::string& name) {
        return name.find("dune") != std::string::npos ? 1.08f : 1.0f;
    }
    /// Logs once per name that `name` has no picture.
    void ReportMissing(const std::string& name);

private:
    static SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface);
    static SDL_Surface* DrawCoin(int size);
    static SDL_Surface* DrawDunes(int width, int height);
    static SDL_Surface* DrawSpeaker(int size, bool on);
    static SDL_Surface* DrawArrow(int size);

    SDL_Texture* coin_ = nullptr;
    SDL_Texture* dunes_ = nullptr;
    SDL_Texture* soundOn_ = nullptr;
    SDL_Texture* soundOff_ = nullptr;
    SDL_Texture* arrow_ = nullptr;
    std::unordered_set<std::string> reported_;
};
