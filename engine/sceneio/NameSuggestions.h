#pragma once
// NameSuggestions: the "did you mean" hint of scene errors: the few known names closest to a
// misspelt one (edit distance, ignoring case).

#include <string>
#include <string_view>
#include <vector>

class NameSuggestions {
public:
    /// " (did you mean A or B?)", or empty when no candidate is close.
    static std::string Hint(std::string_view wanted, const std::vector<std::string>& candidates);
};
