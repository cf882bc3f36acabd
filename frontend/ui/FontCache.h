#pragma once
// FontCache: the DejaVu faces through SDL2_ttf, opened once per pixel size and style, and every
// glyph rendered once (white, its coverage in alpha) into one atlas texture of the renderer, packed
// in shelves. Texts are quads into the atlas coloured by their vertices, so after the first frame
// that shows a text, drawing it again renders and allocates nothing. Missing font files are logged
// once and leave texts undrawn rather than stopping the game; a full atlas drops new glyphs with
// one warning.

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
    bool warnedFull_ = false;
};
