#pragma once
// TextPainter: draws a Text with real glyphs while keeping the engine's line breaks. The lines come
// from the Text's own layout (TextLayout), so what wraps where is the same headless and on screen;
// each line is then measured with the font and placed by the text's horizontal alignment, and its
// characters take the colour and weight of their rich-text run. Sizes follow the rectangle's
// screen scale (the canvas scale factor times any local scale). Large text gets a faint shadow so
// it reads on bright sand. Glyphs are quads into the font cache's atlas texture.

#include "frontend/ui/FontCache.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

class GeometryBatch;
class Text;

class TextPainter {
public:
    explicit TextPainter(FontCache& fonts) : fonts_(fonts) {}

    /// Draws `text`; `tint` multiplies its colours (a button's state tint for its label: none).
    void Paint(GeometryBatch& batch, const Text& text, glm::vec4 tint = glm::vec4(1.0f));
    /// One glyph of the atlas with its top-left corner at `at` (the batch must use the atlas).
    static void Glyph(GeometryBatch& batch, const FontCache::Glyph& glyph, glm::vec2 at, glm::vec4 color);

private:
    template <class Visit>
    static void ForEachCharacter(const Text& text, Visit&& visit);

    FontCache& fonts_;
    std::vector<float> lineWidths_; // reused between texts
};
