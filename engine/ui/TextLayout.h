#pragma once
// TextLayout: a headless stand-in for font layout, exact enough for hit-testing. Every character
// advances 0.55 x font size and lines are 1.2 x font size apart. Lines break at '\n' and, when
// wrapping, at the last space that keeps the line within the width (the space is dropped); a word
// longer than a line is cut. Coordinates are the rectangle's own units, origin at its top-left
// corner, y down.

#include "engine/ui/TextAnchor.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

/// One laid-out line: which characters, and where its top-left corner sits.
struct TextLine {
    int firstCharacter = 0;
    int characterCount = 0;
    float x = 0;
    float y = 0;
    float width = 0;
};

class TextLayout {
public:
    static constexpr float kAdvancePerFontSize = 0.55f;
    static constexpr float kLineHeightPerFontSize = 1.2f;

    struct Settings {
        float fontSize = 14;
        /// The rectangle's size; a width of 0 or less never wraps.
        float width = 0;
        float height = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        friend bool operator==(const Settings&, const Settings&) = default;
    };

    void Build(const std::u32string& characters, const Settings& settings);

    const std::vector<TextLine>& lines() const { return lines_; }
    float advance() const { return settings_.fontSize * kAdvancePerFontSize; }
    float lineHeight() const { return settings_.fontSize * kLineHeightPerFontSize; }
    /// The height of all lines together.
    float blockHeight() const { return static_cast<float>(lines_.size()) * lineHeight(); }
    /// The character under `point`, or -1 when the point is on no character.
    int CharacterAt(glm::vec2 point) const;

private:
    void BreakParagraph(const std::u32string& characters, int begin, int end, int maxPerLine);
    void AddLine(int first, int count);

    Settings settings_;
    std::vector<TextLine> lines_;
};
