/*
 * Converts consent statuses to text and back by scanning one shared table, so both directions
 * agree on every listed name.
 */
#include "sdk/consent/ConsentStatus.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<ConsentStatus, std::string_view>, 4> kNames{{
    {ConsentStatus::Unknown, "unknown"},
    {ConsentStatus::Required, "required"},
    {ConsentStatus::NotRequired, "not-required"},
    {ConsentStatus::Obtained, "obtained"},
}};
} // namespace

std::string_view ConsentStatusName(ConsentStatus status) {
    for (const auto& [value, name] : kNames) {
        if (value == status) {
            return name;
        }
    }
    return "unknown";
}

// The match is exact, including case: "not-required" parses, while "Not-Required" gives nullopt.
std::optional<ConsentStatus> ParseConsentStatus(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}
