/*
 * Checks that a script line is UTF-8 and cuts it into words in one pass from left to right. Parse
 * refuses bad bytes before it splits anything, so the splitting loop can go byte by byte: its
 * delimiters are ASCII, and no byte of a longer UTF-8 sequence equals an ASCII one. The first
 * character of a word decides how its end is found. Rest goes the other way, from words back to
 * one text.
 */
#include "app/runner/ScriptLine.h"

#include <string_view>

namespace {

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence, or npos.
// Texts reach the store, the log and JSON dumps, which all take UTF-8 only.
std::size_t FirstNonUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        std::size_t length = 0;
        unsigned char low = 0x80;  // the range of the second byte, which rules out overlong forms,
        unsigned char high = 0xBF; // surrogates and code points above U+10FFFF
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // E0 80 80 would be U+0000 spelt in three bytes, so E0 needs a second byte from A0 up;
            // ED A0 80 would be the surrogate U+D800, so after ED the range ends at 9F.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        // A sequence cut short by the end of the text is bad from its lead byte on; the test also
        // keeps s[i + k] below in range.
        if (i + length > s.size()) {
            return i;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
                return i;
            }
        }
        i += length;
    }
    return std::string_view::npos;
}

} // namespace

bool ScriptLine::Parse(int number, std::string source, ScriptLine& out, std::string& error) {
    out.number = number;
    out.source = std::move(source);
    out.words.clear();
    // `source` has been moved from by now, so the rest reads the text in `out`.
    const std::string& s = out.source;
    if (const std::size_t bad = FirstNonUtf8(s); bad != std::string_view::npos) {
        error = "the line is not UTF-8 text (byte " + std::to_string(bad + 1) + ")";
        return false;
    }
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached only where a word would start: in Car#2 the '#' stays part of the bare word.
        if (c == '#') {
            break;
        }
        ScriptWord word;
        if (c == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < s.size()) {
                const char q = s[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                // Taking the escaped character here keeps \" from closing the text; an escape
                // other than \n and \t stands for the character itself.
                if (q == '\\' && i < s.size()) {
                    const char e = s[i++];
                    word.text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    word.text += q;
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
        } else if (c == '[' || c == '{') {
            int depth = 0;
            bool inText = false;
            const std::size_t start = i;
            // In [1, {"a": "]"}] the depth goes 1, 2, 1, 0, and the bracket inside the text is not
            // counted. Both kinds share one counter, so [1} also passes as a word here.
            for (; i < s.size(); ++i) {
                const char b = s[i];
                if (inText) {
                    if (b == '\\') {
                        // This may step past the end of the line; the depth is then still above 0,
                        // and the line is refused below.
                        ++i;
                    } else if (b == '"') {
                        inText = false;
                    }
                } else if (b == '"') {
                    inText = true;
                } else if (b == '[' || b == '{') {
                    ++depth;
                } else if (b == ']' || b == '}') {
                    if (--depth == 0) {
                        ++i;
                        break;
                    }
                }
            }
            if (depth != 0) {
                error = "unterminated bracket";
                return false;
            }
            word.text = s.substr(start, i - start);
        } else {
            const std::size_t start = i;
            while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') {
                ++i;
            }
            word.text = s.substr(start, i - start);
        }
        out.words.push_back(std::move(word));
    }
    return true;
}

std::string ScriptLine::Rest(std::size_t first) const {
    std::string text;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (!text.empty()) {
            text += ' ';
        }
        text += words[i].quoted ? "\"" + words[i].text + "\"" : words[i].text;
    }
    return text;
}
