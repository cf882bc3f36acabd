/*
 * Parses and lays out text lazily, in two cached steps. A new string raises a version that makes
 * the next Parsed call parse again, and each parse raises a count that makes the next Layout call
 * build again. Hit tests go from a screen point to a character index, and from there to a link.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

void Text::SetText(std::string text) {
    // Setting the same text again keeps both caches valid.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    ++textVersion_;
}

const RichText& Text::Parsed() const {
    // The markup flag is compared by value, as it can be written directly without raising the
    // version.
    if (parsedVersion_ != textVersion_ || parsedRich_ != richText) {
        parsed_.Parse(text_, richText);
        parsedVersion_ = textVersion_;
        parsedRich_ = richText;
        ++parseCount_;
    }
    return parsed_;
}

const TextLayout& Text::Layout() const {
    // Must come before the check below, since a new parse changes parseCount_.
    const RichText& parsed = Parsed();
    TextLayout::Settings settings;
    settings.fontSize = static_cast<float>(fontSize);
    // The size is read on every call, so a resized rectangle leads to a new layout. Without a
    // rectangle, the default width and height of Settings apply.
    if (const RectTransform* rect = rectTransform()) {
        const UiRect bounds = rect->rect();
        settings.width = bounds.width;
        settings.height = bounds.height;
    }
    settings.alignment = alignment;
    settings.wrap = wrap;
    if (laidOutParse_ != parseCount_ || !(laidOutWith_ == settings)) {
        layout_.Build(parsed.characters(), settings);
        laidOutWith_ = settings;
        laidOutParse_ = parseCount_;
    }
    return layout_;
}

int Text::FindCharacterAt(glm::vec2 screenPoint) const {
    const RectTransform* rect = rectTransform();
    if (rect == nullptr) {
        return -1;
    }
    // The point is converted to the rectangle's own units, from its top-left corner with y down,
    // so canvas scaling is already undone.
    return Layout().CharacterAt(rect->ScreenToRectPoint(screenPoint));
}

std::string Text::FindLinkAt(glm::vec2 screenPoint) const {
    const int character = FindCharacterAt(screenPoint);
    if (character < 0) {
        return {};
    }
    // Links never overlap, so the first match is the only one. A link at 2 with count 2 holds
    // characters 2 and 3.
    for (const TextLink& link : Links()) {
        if (link.Contains(character)) {
            return link.id;
        }
    }
    return {};
}

void Text::Reflect(TypeRegistry& registry) {
    registry.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                             {"UpperCenter", 1},
                                             {"UpperRight", 2},
                                             {"MiddleLeft", 3},
                                             {"MiddleCenter", 4},
                                             {"MiddleRight", 5},
                                             {"LowerLeft", 6},
                                             {"LowerCenter", 7},
                                             {"LowerRight", 8}});
    registry.Add<Text>("Text", "Graphic")
        .Property("text", &Text::text, &Text::SetText)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("wrap", &Text::wrap);
}
