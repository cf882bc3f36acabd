/*
 * Places text as rows of equally wide characters and maps a point back to a character index. Build
 * stores the settings, splits the text at line breaks, has BreakParagraph wrap each piece, and
 * positions the lines once their number is known. CharacterAt reads those lines and settings, so
 * it answers for the latest Build.
 */
#include "engine/ui/TextLayout.h"

#include "engine/core/SaturatingCast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The order of both enums matters: Build casts them to int, and Align reads 0 as the start, 1 as
// the middle and 2 as the end.
enum class Horizontal { Left, Center, Right };
enum class Vertical { Upper, Middle, Lower };

Horizontal HorizontalOf(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return Horizontal::Center;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return Horizontal::Right;
    default:
        return Horizontal::Left;
    }
}

Vertical VerticalOf(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return Vertical::Middle;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return Vertical::Lower;
    default:
        return Vertical::Upper;
    }
}

// Offset of a span of `used` within `available` for the alignment's side.
float Align(float available, float used, int side) {
    // With 100 available and 40 used, the offsets are 0, 30 and 60. A span larger than the space
    // gives a negative offset, so centred text spills evenly over both edges.
    return side == 0 ? 0.0f : (available - used) * (side == 1 ? 0.5f : 1.0f);
}

} // namespace

void TextLayout::Build(const std::u32string& characters, const Settings& settings) {
    // Stored first because advance() and lineHeight() read the font size from settings_.
    settings_ = settings;
    lines_.clear();
    const float step = advance();
    int maxPerLine = std::numeric_limits<int>::max();
    if (settings.wrap && settings.width > 0 && step > 0) {
        // The small slack keeps a width of exactly N advances at N characters despite rounding.
        maxPerLine = std::max(1, SaturatingCast::Floor(settings.width / step + 1e-4f));
    }
    const int total = static_cast<int>(characters.size());
    int begin = 0;
    // Going one step past the last character closes the final paragraph too, so an empty string
    // still gives one empty line.
    for (int i = 0; i <= total; ++i) {
        if (i == total || characters[static_cast<std::size_t>(i)] == U'\n') {
            BreakParagraph(characters, begin, i, maxPerLine);
            begin = i + 1;
        }
    }

    const int horizontal = static_cast<int>(HorizontalOf(settings.alignment));
    // blockHeight() counts lines_, so this has to follow the loop that fills them.
    const float top = Align(settings.height, blockHeight(), static_cast<int>(VerticalOf(settings.alignment)));
    for (std::size_t row = 0; row < lines_.size(); ++row) {
        TextLine& line = lines_[row];
        line.width = static_cast<float>(line.characterCount) * step;
        line.x = Align(settings.width, line.width, horizontal);
        line.y = top + static_cast<float>(row) * lineHeight();
    }
}

void TextLayout::BreakParagraph(const std::u32string& characters, int begin, int end, int maxPerLine) {
    if (begin == end) {
        AddLine(begin, 0);
        return;
    }
    int start = begin;
    while (start < end) {
        if (end - start <= maxPerLine) {
            AddLine(start, end - start);
            return;
        }
        int space = -1;
        // Starts one past the limit, since a space there is dropped and leaves a full line. With a
        // limit of 9, "hello big world" breaks at index 9 into "hello big" and "world".
        for (int j = start + maxPerLine; j > start; --j) {
            if (characters[static_cast<std::size_t>(j)] == U' ') {
                space = j;
                break;
            }
        }
        if (space > start) {
            int count = space - start;
            while (count > 0 && characters[static_cast<std::size_t>(start + count - 1)] == U' ') {
                --count;
            }
            AddLine(start, count);
            start = space + 1;
        } else {
            AddLine(start, maxPerLine);
            start += maxPerLine;
        }
    }
}

void TextLayout::AddLine(int first, int count) {
    lines_.push_back(TextLine{first, count, 0, 0, 0});
}

int TextLayout::CharacterAt(glm::vec2 point) const {
    const float height = lineHeight();
    const float step = advance();
    if (lines_.empty() || height <= 0 || step <= 0) {
        return -1;
    }
    const float top = lines_.front().y;
    const float row = std::floor((point.y - top) / height);
    if (!(row >= 0 && row < static_cast<float>(lines_.size()))) { // NaN too
        return -1;
    }
    const TextLine& line = lines_[static_cast<std::size_t>(row)];
    // floor sends a point just left of the line to column -1, where a plain cast would give 0 and
    // hit the first character.
    const float column = std::floor((point.x - line.x) / step);
    if (!(column >= 0 && column < static_cast<float>(line.characterCount))) {
        return -1;
    }
    return line.firstCharacter + static_cast<int>(column);
}
