#include "app/runner/ScriptLine.h"

bool ScriptLine::Parse(int number, std::string source, ScriptLine& out, std::string& error) {
    out.number = number;
    out.source = std::move(source);
    out.words.clear();
    const std::string& s = out.source;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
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
            for (; i < s.size(); ++i) {
                const char b = s[i];
                if (inText) {
                    if (b == '\\') {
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
