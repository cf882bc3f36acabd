/*
 * Turns an unknown name into a hint for an error line: Distance scores the candidates against it,
 * and Hint drops the far ones, sorts the rest by score and joins at most three into one phrase.
 */
#include "engine/sceneio/NameSuggestions.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

constexpr std::size_t kMaxSuggestions = 3;

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Levenshtein distance that keeps one row of the table: row[j] is the cost of turning the first i
// letters of a into the first j of b. "Coin" against "coins" gives 1, for the added letter.
std::size_t Distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous row's value at j - 1, which row[j - 1] has already overwritten.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t substitution = diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::string NameSuggestions::Hint(std::string_view wanted, const std::vector<std::string>& candidates) {
    // A third of the name may be wrong, but at least two letters: short names are typed fast.
    const std::size_t allowed = std::max<std::size_t>(2, wanted.size() / 3);
    std::vector<std::pair<std::size_t, const std::string*>> close;
    for (const std::string& candidate : candidates) {
        const std::size_t distance = Distance(wanted, candidate);
        // The comparison with wanted respects case, so "coin" still suggests "Coin", at distance
        // 0.
        if (distance <= allowed && candidate != wanted) {
            close.emplace_back(distance, &candidate);
        }
    }
    if (close.empty()) {
        return {};
    }
    // Stable, so equally close names keep the order of candidates.
    std::stable_sort(close.begin(), close.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t count = std::min(close.size(), kMaxSuggestions);
    std::string hint = " (did you mean ";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            hint += i + 1 == count ? " or " : ", ";
        }
        hint += *close[i].second;
    }
    hint += "?)";
    return hint;
}
