/*
 * Turns a marked-up string into visible UTF-8 text, code points, styled runs and link ranges.
 * Parse scans for tags and hands the text between them to AppendText, while ApplyTag changes the
 * current style. A run takes its style at its first character, so whatever changes the style must
 * first close the open run. Run and link positions both index the code point list, so text has to
 * be appended before a tag's effect is recorded.
 */
#include "engine/ui/RichText.h"

#include <cstdint>
#include <optional>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One code point from `bytes` at `i`; a malformed sequence yields U+FFFD and skips one byte.
char32_t DecodeUtf8(std::string_view bytes, std::size_t& i) {
    // Read as unsigned, because where char is signed a byte of 0x80 or more would be negative and
    // pass the ASCII test below.
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    // The last continuation byte sits at i + extra, so a sequence cut short by the end of the
    // input is caught here before anything is read past it.
    if (i + static_cast<std::size_t>(extra) >= bytes.size()) {
        ++i;
        return kReplacement;
    }
    // Each continuation byte adds six bits. E2 82 AC starts with 2, becomes 0x82 and ends as
    // 0x20AC. A wrong byte moves i by one only, so that byte is decoded again as a possible lead.
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        code = (code << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return code;
}

// Writes the shortest form for the value. U+FFFD becomes EF BF BD, so one malformed input byte
// counts as one character but takes three bytes in the visible text.
void EncodeUtf8(char32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<glm::vec4> ParseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) {
        return std::nullopt;
    }
    if (text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 1 and stays there for the six-digit form, where the loop fills three
    // channels. "#ff8000" gives 1, 128 / 255 (about 0.5), 0 and alpha 1.
    glm::vec4 color{1.0f};
    for (std::size_t channel = 0; channel < (text.size() - 1) / 2; ++channel) {
        const auto high = HexDigit(text[1 + channel * 2]);
        const auto low = HexDigit(text[2 + channel * 2]);
        if (!high || !low) {
            return std::nullopt;
        }
        color[static_cast<glm::length_t>(channel)] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return color;
}

// Strips one pair of matching quotes. A lone or mismatched quote stays part of the value.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

} // namespace

void RichText::Parse(std::string_view source, bool markup) {
    // All state from the last parse is dropped, including tags it left open, so one object can be
    // parsed again and again.
    visible_.clear();
    characters_.clear();
    runs_.clear();
    links_.clear();
    style_ = Style{};
    open_ = TextRun{};
    linkStart_ = 0;

    // No tag is applied on this path, so no link can be open and closing the run is enough.
    if (!markup) {
        AppendText(source);
        CloseRun();
        return;
    }
    std::size_t textStart = 0;
    std::size_t i = 0;
    while (i < source.size()) {
        if (source[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = source.find_first_of("<>", i + 1);
        // Another '<' before any '>' means this one cannot start a tag. It stays in the pending
        // text and the scan goes on, so in "a<b<i>" only "<i>" is tried as a tag.
        if (close == std::string_view::npos || source[close] != '>') {
            ++i;
            continue;
        }
        const std::string_view before = source.substr(textStart, i - textStart);
        const std::string_view tag = source.substr(i + 1, close - i - 1);
        // A style change ends the run of text before it, so the text goes in first.
        AppendText(before);
        if (ApplyTag(tag)) {
            textStart = close + 1;
        } else {
            AppendText(source.substr(i, 1)); // not a tag we know: shown as written
            textStart = i + 1;
        }
        // Scanning resumes right after the tag, or right after the '<' of an unknown one, whose
        // remaining characters are then ordinary text.
        i = textStart;
    }
    AppendText(source.substr(textStart));
    CloseRun();
    CloseLink();
}

// Returns false for a tag it does not accept, and must then leave the style and the open run
// untouched, since Parse goes on to append the '<' to that same run.
bool RichText::ApplyTag(std::string_view tag) {
    if (tag == "b" || tag == "i") {
        CloseRun();
        (tag == "b" ? style_.bold : style_.italic)++;
        return true;
    }
    if (tag == "/b" || tag == "/i") {
        // Bold and italic are depths, not flags: in "<b><b>x</b>y" the y is still bold. The floor
        // at zero keeps a stray closing tag from cancelling a later opening one.
        int& depth = tag == "/b" ? style_.bold : style_.italic;
        CloseRun();
        depth = depth > 0 ? depth - 1 : 0;
        return true;
    }
    if (tag == "/color") {
        CloseRun();
        if (!style_.colors.empty()) {
            style_.colors.pop_back();
        }
        return true;
    }
    if (tag == "/link") {
        CloseRun();
        CloseLink();
        return true;
    }
    constexpr std::string_view kColor = "color=";
    if (tag.starts_with(kColor)) {
        // The colour is checked before the run is closed, so a malformed one does not split the
        // text around it.
        const auto color = ParseHexColor(Unquoted(tag.substr(kColor.size())));
        if (!color) {
            return false;
        }
        CloseRun();
        style_.colors.push_back(*color);
        return true;
    }
    constexpr std::string_view kLink = "link=";
    if (tag.starts_with(kLink)) {
        const std::string_view id = Unquoted(tag.substr(kLink.size()));
        CloseRun();
        // The previous link must be recorded before its id and start are overwritten below.
        CloseLink();
        style_.link.assign(id);
        linkStart_ = static_cast<int>(characters_.size());
        return true;
    }
    return false;
}

void RichText::AppendText(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    // Only an empty run takes on the current style. Later pieces, such as the '<' of an unknown
    // tag, join the run as it is.
    if (open_.characterCount == 0) {
        open_.firstCharacter = static_cast<int>(characters_.size());
        open_.bold = style_.bold > 0;
        open_.italic = style_.italic > 0;
        open_.hasColor = !style_.colors.empty();
        open_.color = open_.hasColor ? style_.colors.back() : glm::vec4(1.0f);
        open_.link = style_.link;
    }
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char32_t code = DecodeUtf8(bytes, i);
        characters_.push_back(code);
        EncodeUtf8(code, visible_);
        EncodeUtf8(code, open_.text);
        ++open_.characterCount;
    }
}

void RichText::CloseRun() {
    if (open_.characterCount > 0) {
        runs_.push_back(std::move(open_));
    }
    // The moved-from run has unspecified strings and keeps its old count, so it is replaced with a
    // fresh one.
    open_ = TextRun{};
}

void RichText::CloseLink() {
    if (style_.link.empty()) {
        return;
    }
    const int end = static_cast<int>(characters_.size());
    // A link with no characters is not recorded. For "ab<link=x>cd</link>" the start is 2 and the
    // end 4, giving first character 2 and count 2.
    if (end > linkStart_) {
        links_.push_back(TextLink{style_.link, linkStart_, end - linkStart_});
    }
    style_.link.clear();
}
