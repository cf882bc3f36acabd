#pragma once
// TrackingAuthorization: the four answers a tracking-authorization request can get, and their
// names in the SDK config ("notDetermined", "restricted", "denied", "authorized").

#include <optional>
#include <string_view>

enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

/// The config name of an answer.
std::string_view TrackingAuthorizationName(TrackingAuthorization answer);
/// The answer a config name stands for; nullopt for an unknown name.
std::optional<TrackingAuthorization> ParseTrackingAuthorization(std::string_view name);
