/*
 * Draws a Text's laid-out lines as tinted glyph bitmaps from the font atlas. Paint walks the
 * characters twice through ForEachCharacter: the first pass sums each line's width into
 * lineWidths_, the second uses those sums to align each line and then moves a pen along it. Both
 * passes must take their advances at the same raster size, style and fit, or the alignment no
 * longer matches what is drawn. Glyph puts each bitmap down as a direct copy or as a textured
 * quad, relying on Paint having put the atlas on the batch first.
 */
#include "frontend/ui/TextPainter.h"

#include "engine/core/GameObject.h"
#include "engine/core/SaturatingCast.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/render/GeometryBatch.h"
#include "frontend/ui/FontCache.h"

#include <cmath>

namespace {

// Decodes one UTF-8 code point at `i`, advancing it; malformed bytes read as U+FFFD.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    // The caller must pass `i` below s.size(). At least one byte is consumed per call, so a loop
    // over a malformed string still ends.
    const auto lead = static_cast<unsigned char>(s[i++]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    // A byte that is no continuation is left unread and starts the next code point: C3 41 reads as
    // U+FFFD, then 'A'.
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        // Each continuation byte adds six low bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

FontCache::Style StyleOf(const TextRun& run) {
    return static_cast<FontCache::Style>((run.bold ? FontCache::Bold : 0) |
                                         (run.italic ? FontCache::Italic : 0));
}

// The horizontal part of an alignment: 0 left, 0.5 centre, 1 right.
float HorizontalShare(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.0f;
    // Anchors not listed above align left.
    default:
        return 0.0f;
    }
}

} // namespace

// Indices count decoded code points from the run's firstCharacter, a malformed sequence's U+FFFD
// included, and are compared with the lines' character ranges, so both must count alike. `line`
// only moves forward, which needs runs and lines in ascending order.
template <class Visit>
void TextPainter::ForEachCharacter(const Text& text, Visit&& visit) {
    // Characters in order with the index of their line (-1: dropped at a break).
    const std::vector<TextLine>& lines = text.Lines();
    std::size_t line = 0;
    for (const TextRun& run : text.Runs()) {
        int index = run.firstCharacter;
        for (std::size_t i = 0; i < run.text.size(); ++index) {
            const char32_t cp = NextCodePoint(run.text, i);
            while (line < lines.size() && index >= lines[line].firstCharacter + lines[line].characterCount) {
                ++line;
            }
            const bool onLine = line < lines.size() && index >= lines[line].firstCharacter;
            visit(onLine ? static_cast<int>(line) : -1, cp, run);
        }
    }
}

void TextPainter::Paint(GeometryBatch& batch, const Text& text, glm::vec4 tint) {
    const RectTransform* rect = text.rectTransform();
    if (rect == nullptr || !fonts_.available() || fonts_.atlas() == nullptr || text.VisibleText().empty()) {
        return;
    }
    const UiRect local = rect->rect();
    const UiRect screen = rect->GetScreenRect();
    if (local.width <= 0 || local.height <= 0) {
        return;
    }
    // Screen pixels per layout unit, taken from the height alone; the check above keeps the
    // divisor positive.
    const float scale = screen.height / local.height;
    const int pixelSize = SaturatingCast::Round(static_cast<float>(text.fontSize) * scale);
    if (pixelSize < 2) {
        return;
    }
    // Glyph bitmaps come at the raster size; `fit` scales them to the size this frame asks for.
    const int rasterSize = FontCache::RasterSize(pixelSize);
    const float fit = static_cast<float>(FontCache::ClampSize(pixelSize)) / static_cast<float>(rasterSize);
    const float groupAlpha = CanvasGroup::EffectiveAlpha(text.gameObject());
    const glm::vec4 base = text.color * tint * glm::vec4(1.0f, 1.0f, 1.0f, groupAlpha);
    const std::vector<TextLine>& lines = text.Lines();
    batch.UseTexture(fonts_.atlas());

    // Resets the sums left by the previous text.
    lineWidths_.assign(lines.size(), 0.0f);
    ForEachCharacter(text, [&](int line, char32_t cp, const TextRun& run) {
        if (line >= 0) {
            lineWidths_[static_cast<std::size_t>(line)] +=
                static_cast<float>(fonts_.GetGlyph(rasterSize, StyleOf(run), cp).advance) * fit;
        }
    });

    const float lineHeight = TextLayout::kLineHeightPerFontSize * static_cast<float>(text.fontSize) * scale;
    const float share = HorizontalShare(text.alignment);
    // The regular face's height serves the whole line, so bold and italic runs share one top.
    const float fontHeight = static_cast<float>(fonts_.FontHeight(rasterSize, FontCache::Regular)) * fit;
    const bool shadow = pixelSize >= 26;
    // Integer division: 26 to 43 pixels give an offset of 1, 44 gives 2.
    const int shadowOffset = std::max(1, pixelSize / 22);
    // Matches no line, so the first visible character sets the pen and top.
    int current = -1;
    float pen = 0.0f;
    float top = 0.0f;
    ForEachCharacter(text, [&](int line, char32_t cp, const TextRun& run) {
        if (line < 0) {
            return;
        }
        if (line != current) {
            current = line;
            const float width = lineWidths_[static_cast<std::size_t>(line)];
            pen = std::round(screen.x + (screen.width - width) * share);
            top = std::round(screen.y + lines[static_cast<std::size_t>(line)].y * scale +
                             (lineHeight - fontHeight) * 0.5f);
        }
        const FontCache::Glyph& glyph = fonts_.GetGlyph(rasterSize, StyleOf(run), cp);
        if (glyph.width > 0) {
            glm::vec4 color = base;
            if (run.hasColor) {
                // A run's colour replaces the text's own, alpha included; tint and group alpha
                // still apply.
                color = run.color * tint * glm::vec4(1.0f, 1.0f, 1.0f, groupAlpha);
            }
            const glm::vec2 at{pen, top};
            if (shadow) {
                // Drawn before the glyph so the glyph covers it; its alpha follows the glyph's, so
                // both fade together.
                Glyph(batch, glyph, at + glm::vec2(static_cast<float>(shadowOffset)),
                      glm::vec4(0.18f, 0.10f, 0.04f, 0.28f * color.w), fit);
            }
            Glyph(batch, glyph, at, color, fit);
        }
        // Advances even for a glyph without a bitmap. The pen isn't rounded here, so a fractional
        // fit can take later glyphs off whole pixels and onto the quad path.
        pen += static_cast<float>(glyph.advance) * fit;
    });
}

void TextPainter::Glyph(GeometryBatch& batch, const FontCache::Glyph& glyph, glm::vec2 at, glm::vec4 color,
                        float fit) {
    const float scale = 1.0f / static_cast<float>(FontCache::kAtlasSize);
    const glm::vec2 bitmap{static_cast<float>(glyph.width), static_cast<float>(glyph.height)};
    const glm::vec2 uv0 = glm::vec2(static_cast<float>(glyph.x), static_cast<float>(glyph.y)) * scale;
    const glm::vec2 uv1 = uv0 + bitmap * scale;
    const glm::vec2 size = bitmap * fit;
    // Far off the picture (a broken layout) the glyph goes the quad way, which the batch clamps.
    constexpr float kNearPicture = 1 << 20;
    const bool near = std::abs(at.x) < kNearPicture && std::abs(at.y) < kNearPicture;
    if (fit == 1.0f && near && at.x == std::floor(at.x) && at.y == std::floor(at.y) &&
        batch.texture() != nullptr) {
        // On whole pixels at its own size a glyph is a plain tinted copy of its bitmap, which SDL's
        // software renderer blends far faster than two textured triangles.
        const SDL_Color c = GeometryBatch::ToColor(color);
        const SDL_Rect source{glyph.x, glyph.y, glyph.width, glyph.height};
        const SDL_Rect target{SaturatingCast::To<int>(at.x), SaturatingCast::To<int>(at.y), glyph.width,
                              glyph.height};
        batch.Flush(); // keeps the picture's order
        SDL_Texture* atlas = batch.texture();
        SDL_SetTextureColorMod(atlas, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(atlas, c.a);
        SDL_RenderCopy(batch.renderer(), atlas, &source, &target);
        // The modulation is state of the shared atlas texture; left set, it would tint a later
        // copy that sets none itself.
        SDL_SetTextureColorMod(atlas, 255, 255, 255);
        SDL_SetTextureAlphaMod(atlas, 255);
        return;
    }
    // Corners and texture coordinates both run top left, top right, bottom right, bottom left; the
    // two orders must agree or the glyph is distorted.
    const glm::vec2 corners[4] = {at, at + glm::vec2(size.x, 0), at + size, at + glm::vec2(0, size.y)};
    const glm::vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    batch.AddQuad(corners, uvs, color);
}
