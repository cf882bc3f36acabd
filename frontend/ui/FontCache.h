#pragma once
// FontCache: the DejaVu faces through SDL2_ttf, opened once per pixel size and style, and every
// glyph rendered once (white, its coverage in alpha) into one atlas texture of the renderer, packed
// in shelves. Texts are quads into the atlas coloured by their vertices, so after the first frame
// that shows a text, drawing it again renders and allocates nothing. Big sizes are rasterised on a
// ladder of sizes a few percent apart and scaled to the size asked (RasterSize), so a text that grows
// and shrinks every frame reuses a handful of bitmaps instead of filling the atlas with one per
// pixel size. Should the atlas still fill (many sizes after window resizes), the glyphs that do not
// fit are dropped for that frame and the atlas starts over at the next (BeginFrame). Missing font
// files are logged once and leave texts undrawn rather than stopping the game.

#include <SDL.h>
#include <cstdint>
#include <filesystem>
#include <map>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

class FontCache {
public:
    enum Style { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

    struct Glyph {
        int advance = 0; // pixels the pen moves
        int width = 0;   // bitmap size; 0 for blank glyphs
        int height = 0;
        int x = 0; // top-left corner in the atlas
        int y = 0;
    };

    /// The faces for each style; the bold, italic and bold-italic ones fall back to the regular one.
    struct Faces {
        std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        std::filesystem::path italic = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
        std::filesystem::path boldItalic = "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
    };

    static constexpr int kAtlasSize = 2048;

    explicit FontCache(SDL_Renderer* renderer) : FontCache(renderer, Faces{}) {}
    FontCache(SDL_Renderer* renderer, Faces faces);
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    /// Whether texts can be drawn at all (SDL2_ttf started and the regular face opened).
    bool available() const { return available_; }
    /// The glyph of a code point at a pixel size (clamped to 4..256).
    const Glyph& GetGlyph(int pixelSize, Style style, char32_t codePoint);
    /// The texture every glyph lives in (nullptr when it could not be made).
    SDL_Texture* atlas() const { return atlas_; }
    /// The font's line height in pixels (ascent to descent).
    int FontHeight(int pixelSize, Style style);

    static int ClampSize(int pixelSize);
    /// The size a text of `pixelSize` is rasterised at: the size itself up to kExactSizes, above
    /// that the nearest rung of a ladder about 8 % apart (the painter scales the glyphs).
    static int RasterSize(int pixelSize);
    static constexpr int kExactSizes = 64;

    /// Call before a frame's texts: empties a full atlas, so the frame renders its glyphs afresh.
    void BeginFrame();
    /// Times the atlas was emptied because it was full.
    int restarts() const { return restarts_; }

private:
    TTF_Font* FontFor(int pixelSize, Style style);
    const std::filesystem::path& PathOf(Style style) const;

    Faces faces_;
    bool ttfStarted_ = false;
    bool available_ = false;
    std::map<int, TTF_Font*> fonts_; // key: size * 4 + style
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    bool Pack(int width, int height, int& x, int& y);

    SDL_Texture* atlas_ = nullptr;
    int shelfX_ = 0; // where the next glyph goes on the current shelf
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool warnedStyle_ = false;
    bool full_ = false;
    int restarts_ = 0;
};
