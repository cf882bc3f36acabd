#pragma once
// Text: a label on a canvas. With richText on, its markup (see RichText) is parsed into styled
// runs and links; the shown text and its headless layout (see TextLayout) are derived on demand
// and cached until the text, its size, its rectangle or its settings change. FindLinkAt turns a
// click into the id of the link under it, as a player sees the text.

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <string>
#include <vector>

class TypeRegistry;

class Text final : public Graphic {
public:
    static void Reflect(TypeRegistry& registry);

    /// In the canvas's reference units.
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    /// Breaks lines at the rectangle's width; false keeps only explicit line breaks.
    bool wrap = true;

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    /// The text as shown: markup removed.
    const std::string& VisibleText() const { return Parsed().visibleText(); }
    const std::vector<TextRun>& Runs() const { return Parsed().runs(); }
    const std::vector<TextLink>& Links() const { return Parsed().links(); }
    /// The laid-out lines, in the rectangle's units from its top-left corner, y down.
    const std::vector<TextLine>& Lines() const { return Layout().lines(); }

    /// The index (in VisibleText's characters) of the character under a screen point, or -1.
    int FindCharacterAt(glm::vec2 screenPoint) const;
    /// The id of the link under a screen point, or empty.
    std::string FindLinkAt(glm::vec2 screenPoint) const;

private:
    const RichText& Parsed() const;
    const TextLayout& Layout() const;

    std::string text_;
    std::uint64_t textVersion_ = 1;
    mutable RichText parsed_;
    mutable std::uint64_t parsedVersion_ = 0;
    mutable bool parsedRich_ = false;
    mutable std::uint64_t parseCount_ = 0; // tells the layout that the characters changed
    mutable TextLayout layout_;
    mutable TextLayout::Settings laidOutWith_;
    mutable std::uint64_t laidOutParse_ = 0;
};
