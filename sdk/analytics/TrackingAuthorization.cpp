/*
 * Translates tracking answers to config names and back through one table, so the two directions
 * cannot drift apart. Matching is exact, including case: "denied" is found, "Denied" is not.
 */
#include "sdk/analytics/TrackingAuthorization.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<TrackingAuthorization, std::string_view>, 4> kNames{{
    {TrackingAuthorization::NotDetermined, "notDetermined"},
    {TrackingAuthorization::Restricted, "restricted"},
    {TrackingAuthorization::Denied, "denied"},
    {TrackingAuthorization::Authorized, "authorized"},
}};
}

std::string_view TrackingAuthorizationName(TrackingAuthorization answer) {
    for (const auto& [value, name] : kNames) {
        if (value == answer) {
            return name;
        }
    }
    // Returned for a value with no row, so a new enumerator needs its own row in kNames.
    return "notDetermined";
}

std::optional<TrackingAuthorization> ParseTrackingAuthorization(std::string_view name) {
    for (const auto& [value, known] : kNames) {
        if (known == name) {
            return value;
        }
    }
    return std::nullopt;
}
