#pragma once
// TextScanner: a cursor over a piece of text for small hand-written parsers (dates, times).
// Every Read/Consume either succeeds and moves past what it read, or fails and moves nothing,
// so callers can try alternatives without backtracking by hand. ASCII only.

#include <cstddef>
#include <optional>
#include <string_view>

class TextScanner {
public:
    explicit TextScanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }

    static bool IsSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }
    static char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

    static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (ToLower(a[i]) != ToLower(b[i])) {
                return false;
            }
        }
        return true;
    }

    /// Skips white space; returns how many characters were skipped.
    std::size_t SkipSpaces() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && IsSpace(text_[pos_])) {
            ++pos_;
        }
        return pos_ - start;
    }

    bool Consume(char expected) {
        if (pos_ < text_.size() && text_[pos_] == expected) {
            ++pos_;
            return true;
        }
        return false;
    }

    /// Consumes `word` compared without regard to ASCII case.
    bool ConsumeIgnoringCase(std::string_view word) {
        if (word.empty() || !EqualsIgnoringCase(text_.substr(pos_, word.size()), word)) {
            return false;
        }
        pos_ += word.size();
        return true;
    }

    /// Reads an unsigned decimal of minDigits..maxDigits digits (maxDigits <= 9, so it fits an
    /// int). Fails when more digits follow than allowed: "12345" is not a 4-digit year.
    std::optional<int> ReadNumber(std::size_t minDigits, std::size_t maxDigits) {
        std::size_t end = pos_;
        int value = 0;
        while (end < text_.size() && IsDigit(text_[end])) {
            if (end - pos_ == maxDigits) {
                return std::nullopt;
            }
            value = value * 10 + (text_[end] - '0');
            ++end;
        }
        if (end - pos_ < minDigits) {
            return std::nullopt;
        }
        pos_ = end;
        return value;
    }

    /// Reads exactly `count` digits (count <= 9), whatever follows them: "0530" as "05" then "30".
    std::optional<int> ReadDigits(std::size_t count) {
        if (text_.size() - pos_ < count) {
            return std::nullopt;
        }
        int value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const char c = text_[pos_ + i];
            if (!IsDigit(c)) {
                return std::nullopt;
            }
            value = value * 10 + (c - '0');
        }
        pos_ += count;
        return value;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view text_;
    std::size_t pos_ = 0;
};
