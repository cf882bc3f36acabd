/*
 * One table serves both directions of the mapping between formats and names, so the two lookups
 * cannot disagree.
 */
#include "sdk/adnet/AdFormat.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<AdFormat, std::string_view>, 5> kNames{{
    {AdFormat::Banner, "banner"},
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::Rewarded, "rewarded"},
    {AdFormat::AppOpen, "appopen"},
    {AdFormat::Native, "native"},
}};
} // namespace

std::string_view AdFormatName(AdFormat format) {
    for (const auto& [value, name] : kNames) {
        if (value == format) {
            return name;
        }
    }
    // Reached only for a value outside the table, which lists all five enumerators.
    return "banner";
}

// The match is exact and case-sensitive: "Banner" gives nullopt.
std::optional<AdFormat> ParseAdFormat(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}
