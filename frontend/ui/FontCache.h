#pragma once
// FontCache: the DejaVu faces through SDL2_ttf, opened once per pixel size and style, and every
// glyph rendered once into an 8-bit coverage mask. After the first frame that shows a text, drawing
// it again renders and allocates nothing. SDL2_ttf needs no video subsystem, so headless
// screenshots and tests use the same cache as the window. Missing font files are logged once and
// leave texts undrawn rather than stopping the game.

#include <cstdint>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

class FontCache {
public:
    enum Style { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

    struct Glyph {
        int advance = 0; // pixels the pen moves
        int width = 0;   // mask size; 0 for blank glyphs
        int height = 0;
        std::size_t offset = 0; // into the mask pool
    };

    /// The faces for each style; the bold, italic and bold-italic ones fall back to the regular one.
    struct Faces {
        std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        std::filesystem::path italic = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
        std::filesystem::path boldItalic = "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
    };

    FontCache() : FontCache(Faces{}) {}
    explicit FontCache(Faces faces);
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    /// Whether texts can be drawn at all (SDL2_ttf started and the regular face opened).
    bool available() const { return available_; }
    /// The glyph of a code point at a pixel size (clamped to 4..256).
    const Glyph& GetGlyph(int pixelSize, Style style, char32_t codePoint);
    const std::uint8_t* Mask(const Glyph& glyph) const { return masks_.data() + glyph.offset; }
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
    std::vector<std::uint8_t> masks_;
    bool warnedStyle_ = false;
};
